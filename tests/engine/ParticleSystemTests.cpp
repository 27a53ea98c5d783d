/*
 * Drives particle systems through simulated time and checks what they hold and draw. A
 * configuration, built in code or read from a .pex file, goes with a texture into a system;
 * start() sets it emitting, and time reaches it through the harness's juggler or by direct calls
 * to advanceTime(). Drawing goes into a RecordingPainter, whose vertices are read back in groups
 * of four, one group to a quad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/EmbeddedFiles.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "tests/engine/support/RecordingPainter.h"
#include "tests/engine/support/TestSupport.h"

namespace engine {
namespace {

using testsupport::RecordingPainter;

const std::string kData = std::string(PLIMSY_TEST_DATA) + "/fx/";

TexturePtr dot(int size = 16) {
    return Texture::fromPixels(PixelData(size, size, 0xFFFFFFFF));
}

// Centres of the drawn quads.
std::vector<Point> drawnCentres(ParticleSystem& ps, RecordingPainter& painter) {
    // Everything is recorded afresh for each call: the painter is emptied at the end, so a caller
    // can pass the same one again without old quads mixing in.
    painter.beginFrame(960, 540);
    ps.render(painter);
    painter.endFrame();
    std::vector<Point> out;
    auto vertices = painter.vertices();
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
        const Vertex* v = &vertices[i];
        // Vertices 0 and 3 are opposite corners, so their midpoint is the centre however the quad
        // is turned.
        out.push_back({(v[0].x + v[3].x) / 2, (v[0].y + v[3].y) / 2});
    }
    painter.clear();
    return out;
}

// The emission rate follows from 200 particles over a life of 1 s, which is 200 a second. Several
// bounds below are worked out from these numbers and must change with them.
ParticleConfig plainConfig() {
    ParticleConfig c;
    c.maxParticles = 200;
    c.lifespan = 1;
    c.speed = 0;
    return c;
}

TEST(ParticleConfigTest, ReadsEveryFieldOfTheFile) {
    ParticleConfig c = ParticleConfig::fromFile(kData + "burst.pex");
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_FLOAT_EQ(c.lifespan, 1);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.2f);
    EXPECT_FLOAT_EQ(c.sourceX, 300);
    EXPECT_FLOAT_EQ(c.sourceVarianceY, 10);
    EXPECT_FLOAT_EQ(c.speed, 150);
    EXPECT_FLOAT_EQ(c.emitAngle, 270);
    EXPECT_FLOAT_EQ(c.gravityY, 120);
    EXPECT_EQ(c.startColor, (ColorArgb{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(c.endColor, (ColorArgb{1, 0.2f, 0, 0}));
    EXPECT_FLOAT_EQ(c.endSizeVariance, 4);  // spelt FinishParticleSizeVariance in the file
    EXPECT_FLOAT_EQ(c.startRotationVariance, 180);
    EXPECT_FLOAT_EQ(c.endRotation, 90);
    EXPECT_EQ(c.blendMode(), BlendMode::Add);

    ParticleConfig ring = ParticleConfig::fromFile(kData + "ring.pex");
    EXPECT_EQ(ring.emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_FLOAT_EQ(ring.maxRadius, 90);
    EXPECT_FLOAT_EQ(ring.minRadius, 10);
    EXPECT_FLOAT_EQ(ring.rotatePerSecond, 180);
    EXPECT_EQ(ring.blendMode(), BlendMode::Normal);
}

TEST(ParticleConfigTest, GlBlendFactorsMapToOurModes) {
    // Both factors count: with source 1, the destinations 771, 769, 1 and 0 give Normal, Screen,
    // Add and None in turn.
    struct Case {
        int src, dst;
        BlendMode mode;
    } cases[] = {{770, 771, BlendMode::Normal},   {1, 771, BlendMode::Normal},
                 {770, 1, BlendMode::Add},        {1, 1, BlendMode::Add},
                 {774, 771, BlendMode::Multiply}, {1, 769, BlendMode::Screen},
                 {0, 771, BlendMode::Erase},      {1, 0, BlendMode::None}};
    for (const Case& k : cases) {
        ParticleConfig c;
        c.blendFactorSource = k.src;
        c.blendFactorDestination = k.dst;
        EXPECT_EQ(c.blendMode(), k.mode) << k.src << "/" << k.dst;
    }
}

TEST(ParticleConfigTest, BadFilesNameTheFile) {
    // Whatever is wrong with a file, the error text has to say which file it was.
    for (const char* file : {"broken.pex", "bad-number.pex", "missing.pex"})
        EXPECT_TRUE(testsupport::throwsNaming<std::runtime_error>(
            [&] { ParticleConfig::fromFile(kData + file); }, file));
    EXPECT_THROW(ParticleConfig::fromXml("<other/>", "x.pex"), std::runtime_error);
    // A missing texture is a mistake in the calling code, hence logic_error where bad data gives
    // runtime_error.
    EXPECT_THROW(ParticleSystem::create(ParticleConfig{}, nullptr), std::logic_error);
}

// Gives each test a fresh stage with one started-by-hand system on it, moved on by the harness
// clock. Tests change the system through ps->config() or its setters before calling start().
class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ps = ParticleSystem::create(plainConfig(), dot());
        h.stage().addChild(ps);
        // Being added to the stage already puts a system on this juggler, as
        // RunsByItselfWhileOnTheStage shows. The second add must not make it advance twice a
        // frame, or the distances in SpeedSetsHowFarParticlesTravel would double.
        h.stage().juggler().add(ps);
    }
    testing::Harness h;
    ParticleSystemPtr ps;
};

TEST_F(ParticleSystemTest, EmitsOnlyForTheGivenTimeAndDrainsAfterwards) {
    ps->start(0.33);
    h.advance(0.33);
    const int emitted = ps->numParticles();
    // 200 a second for 0.33 s.
    EXPECT_NEAR(emitted, 66, 2);
    EXPECT_FALSE(ps->isEmitting());
    // With emission over, the count may stay or fall but not rise above what was there.
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        EXPECT_LE(ps->numParticles(), emitted);
    }
    // Even the last particle born is past its 1 s life after this.
    h.advance(1.1);
    EXPECT_EQ(ps->numParticles(), 0);
}

TEST_F(ParticleSystemTest, StopClearsOrLetsParticlesLiveOn) {
    ps->start();
    h.advance(0.5);
    ps->stop();
    // Half a second at 200 a second makes about 100 particles, so 50 leaves ample room. A plain
    // stop() ends the births and leaves the living alone.
    EXPECT_GT(ps->numParticles(), 50);
    h.frames(1);
    EXPECT_GT(ps->numParticles(), 50);
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0);
    h.advance(0.5);
    EXPECT_EQ(ps->numParticles(), 0);
    // Started again, it emits at the normal rate rather than all at once.
    ps->start();
    h.frames(1);
    // 200 a second over a sixtieth of a second is 3.3 particles, so 4 is the ceiling. Births saved
    // up during the idle half second would go far past it.
    EXPECT_LE(ps->numParticles(), 4);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ps->config().lifespanVariance = 0.9f;  // some live almost twice as long as the rate assumes
    ps->setMaxParticles(40);
    ps->start();
    int most = 0;
    for (int i = 0; i < 180; ++i) {
        h.frames(1);
        most = std::max(most, ps->numParticles());
    }
    // Equality checks two things at once: the system does fill up to its maximum, and it does not
    // pass it.
    EXPECT_EQ(most, 40);
}

TEST_F(ParticleSystemTest, MovesOnlyWhileOnTheJuggler) {
    // The system stays on the stage here; it is the juggler that passes time on, so starting it
    // alone produces nothing.
    h.stage().juggler().remove(ps.get());
    ps->start();
    h.advance(0.5);
    EXPECT_EQ(ps->numParticles(), 0);
    h.stage().juggler().add(ps);
    h.advance(0.2);
    const int n = ps->numParticles();
    EXPECT_GT(n, 0);
    h.stage().juggler().remove(ps.get());
    // Two seconds is twice the particles' life, so an unchanged count shows that ageing stands
    // still as well as emission.
    h.advance(2);
    EXPECT_EQ(ps->numParticles(), n);
    // Disposing the system takes it off the juggler it is on.
    h.stage().juggler().add(ps);
    // The fixture still holds ps, so the pointer looked up afterwards stays valid.
    ps->removeFromParent(true);
    h.frames(1);
    EXPECT_FALSE(h.stage().juggler().contains(ps.get()));
}

TEST_F(ParticleSystemTest, ColourSettingsReachTheVertices) {
    // Start and end share one colour, so blending over a particle's life must leave it exact,
    // while alpha runs from 1 down to 0.5.
    ps->setStartColor(ColorArgb::fromRgb(0x3366CC, 1));
    ps->setEndColor(ColorArgb::fromRgb(0x3366CC, 0.5f));
    ps->start();
    h.advance(0.5);
    RecordingPainter painter;
    painter.beginFrame(960, 540);
    ps->render(painter);
    painter.endFrame();
    ASSERT_FALSE(painter.vertices().empty());
    for (const Vertex& v : painter.vertices()) {
        EXPECT_EQ(v.rgb, 0x3366CCu);
        EXPECT_GE(v.alpha, 0.5f);
        EXPECT_LE(v.alpha, 1.f);
    }
    // Variances spread the colour of new particles.
    ps->stop(true);
    // Red 0x33 is 51/255, or 0.2, so a variance of 0.2 spreads it between 0 and 0.4, on both sides
    // of 0x33.
    ps->setStartColorVariance({0.2f, 0, 0, 0});
    ps->setEndColorVariance({0.2f, 0, 0, 0});
    ps->start();
    h.advance(0.3);
    painter.clear();
    painter.beginFrame(960, 540);
    ps->render(painter);
    painter.endFrame();
    // Lowest and highest red start at the opposite ends. If nothing were drawn they would stay
    // there and both checks below would fail.
    std::uint32_t reds[2] = {0xFF, 0};
    for (const Vertex& v : painter.vertices()) {
        reds[0] = std::min(reds[0], (v.rgb >> 16) & 0xFF);
        reds[1] = std::max(reds[1], (v.rgb >> 16) & 0xFF);
    }
    EXPECT_LT(reds[0], 0x33u);
    EXPECT_GT(reds[1], 0x33u);
}

TEST_F(ParticleSystemTest, SpeedSetsHowFarParticlesTravel) {
    // A life of 10 s keeps the first particle alive through the whole measurement; it is the one
    // that gets farthest.
    ps->config().lifespan = 10;
    ps->setEmitterPosition(100, 100);
    for (float speed : {100.f, 300.f}) {
        ps->stop(true);
        ps->setSpeed(speed);
        ps->start();
        h.advance(0.5);
        RecordingPainter painter;
        float farthest = 0;
        for (Point c : drawnCentres(*ps, painter))
            farthest = std::max(farthest, std::hypot(c.x - 100, c.y - 100));
        // After 0.5 s the farthest particle is about 50 away at speed 100 and 150 at speed 300.
        // The tolerance, 3 and 9, allows for the first birth coming slightly after the start.
        EXPECT_NEAR(farthest, speed * 0.5f, speed * 0.03f) << speed;
    }
}

TEST_F(ParticleSystemTest, OneDrawCallAndTheSameParticlesForTheSameSeed) {
    // The seed is set before start() so that every random draw, from the first particle on, comes
    // from it. Time is passed in directly, as these systems are on no stage.
    auto make = [] {
        auto p = ParticleSystem::fromFile(kData + "burst.pex", dot());
        p->setSeed(42);
        p->start();
        p->advanceTime(0.4);
        return p;
    };
    auto a = make(), b = make();
    RecordingPainter pa, pb;
    auto ca = drawnCentres(*a, pa);
    ASSERT_GT(ca.size(), 30u);
    // drawnCentres has already cleared the painter, so this relies on the draw call count
    // outliving clear().
    EXPECT_EQ(pa.drawCalls(), 1);
    auto cb = drawnCentres(*b, pb);
    ASSERT_EQ(ca.size(), cb.size());
    // Compared without a tolerance: the same seed and the same steps must repeat exactly.
    for (std::size_t i = 0; i < ca.size(); ++i) EXPECT_EQ(ca[i], cb[i]);
    b->setSeed(7);
    // The particles from the old seed have to go first, or the first quad drawn would still be one
    // of them.
    b->stop(true);
    b->start();
    b->advanceTime(0.4);
    EXPECT_NE(drawnCentres(*b, pb)[0], ca[0]);
}

// Particles spread far beyond the screen, turned every way: the quads drawn are exactly those
// that reach the part of the target that shows, whatever the transform or clip. Seen through a
// target so large that nothing is left out, the same particles give the reference.
TEST(ParticleCullingTest, DrawsExactlyTheQuadsThatReachWhatShows) {
    // Standing particles of constant size 30 are scattered up to 900 by 600 either side of the
    // screen's centre, so x runs from about -420 to 1380 on a screen 960 wide. Many fall outside
    // and many across an edge.
    ParticleConfig c;
    c.maxParticles = 400;
    c.lifespan = 10;
    c.speed = 0;
    c.startSize = c.endSize = 30;
    c.startRotationVariance = c.endRotationVariance = 180;
    c.sourceX = 480;
    c.sourceY = 270;
    c.sourceVarianceX = 900;
    c.sourceVarianceY = 600;
    auto ps = ParticleSystem::create(c, dot());
    ps->start();
    // One step as long as a full life brings the system close to its 400 particles.
    ps->advanceTime(10);
    ASSERT_GT(ps->numParticles(), 350);

    Matrix turned;
    turned.scale(0.7f, 0.5f);
    turned.rotate(0.6f);
    turned.translate(300, -40);
    struct Case {
        const char* name;
        Matrix matrix;
        std::optional<Rect> clip;
    };
    const Case cases[] = {{"plain", Matrix{}, std::nullopt},
                          {"scaled and turned", turned, std::nullopt},
                          {"clipped", Matrix{}, Rect{150, 100, 500, 300}}};
    // The reference target is 8192 square with the origin moved to its middle, so everything from
    // -4096 to 4096 counts as visible there.
    constexpr float kFar = 4096;
    using Box = std::array<float, 4>;
    // Turns each quad into its left, top, right and bottom bounds and takes the shift off again,
    // so reference and real drawing can be compared in the same coordinates.
    const auto boxes = [](const std::vector<Vertex>& v, float shift) {
        std::vector<Box> out;
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (std::size_t k = i; k < i + 4; ++k) {
                b[0] = std::min(b[0], v[k].x - shift);
                b[1] = std::min(b[1], v[k].y - shift);
                b[2] = std::max(b[2], v[k].x - shift);
                b[3] = std::max(b[3], v[k].y - shift);
            }
            out.push_back(b);
        }
        return out;
    };
    for (const Case& k : cases) {
        const Rect shows = k.clip ? *k.clip : Rect{0, 0, 960, 540};
        RecordingPainter all;
        all.beginFrame(2 * kFar, 2 * kFar);
        all.state().matrix = k.matrix;
        // Applied after the case's own matrix, so each quad moves by exactly kFar on the target,
        // neither scaled nor turned.
        all.state().matrix.translate(kFar, kFar);
        ps->render(all);
        all.endFrame();
        std::vector<Box> expected;
        // The test goes by the bounds of the turned quad, and a box that just touches an edge does
        // not count as reaching inside.
        for (const Box& b : boxes(all.vertices(), kFar))
            if (b[2] > shows.x && b[0] < shows.right() && b[3] > shows.y && b[1] < shows.bottom())
                expected.push_back(b);
        // These two limits keep the case meaningful: enough quads must show, and enough must be
        // left over to be skipped.
        ASSERT_GT(expected.size(), 10u) << k.name;
        ASSERT_LT(expected.size(), 300u) << k.name;

        RecordingPainter seen;
        seen.beginFrame(960, 540);
        seen.state().matrix = k.matrix;
        if (k.clip) seen.pushClipRect(*k.clip);
        ps->render(seen);
        if (k.clip) seen.popClipRect();
        seen.endFrame();
        // Quads just outside may be drawn too, so the same filter is applied here before the two
        // lists are compared.
        std::vector<Box> drawn;
        for (const Box& b : boxes(seen.vertices(), 0))
            if (b[2] > shows.x && b[0] < shows.right() && b[3] > shows.y && b[1] < shows.bottom())
                drawn.push_back(b);
        // Every quad that reaches what shows is drawn; of those that do not, few are.
        ASSERT_EQ(drawn.size(), expected.size()) << k.name;
        // Pairs match by index because both renders go through the same particles in the same
        // order. The small tolerance absorbs float rounding, coarser near 4096 than near the
        // screen's origin.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (int e = 0; e < 4; ++e) EXPECT_NEAR(drawn[i][e], expected[i][e], 0.01f) << k.name;
        // Keeps the skipping worthwhile: with 100 quads expected, fewer than 150 may be drawn in
        // all.
        EXPECT_LT(seen.vertices().size() / 4, expected.size() + expected.size() / 2) << k.name;
    }
}

TEST(ParticleRadialTest, ParticlesCircleTheEmitterAndFollowIt) {
    auto ps = ParticleSystem::fromFile(kData + "ring.pex", dot());
    ps->setEmitterPosition(200, 200);
    ps->start();
    for (int i = 0; i < 30; ++i) ps->advanceTime(1.0 / 60);
    RecordingPainter painter;
    // An ASSERT inside a lambda leaves the lambda alone, so the test still goes on to the second
    // position.
    auto check = [&](float ex, float ey) {
        auto centres = drawnCentres(*ps, painter);
        ASSERT_FALSE(centres.empty());
        for (Point c : centres) {
            float r = std::hypot(c.x - ex, c.y - ey);
            // The lower bound is the file's minRadius of 10, and the upper one lies 10 above its
            // maxRadius of 90, each with half a unit for rounding.
            EXPECT_GE(r, 10 - 0.5f);
            EXPECT_LE(r, 100 + 0.5f);
        }
    };
    check(200, 200);
    // Particles already alive have to move along within one step. Left behind, they would circle a
    // point about 316 away from the new centre.
    ps->setEmitterPosition(500, 300);
    ps->advanceTime(1.0 / 60);
    check(500, 300);
}

// Every configuration built into the programs parses and emits within its budget.
TEST(ParticleAssetsTest, ShippedConfigurationsLoadAndRun) {
    int found = 0;
    for (const std::string& name : EmbeddedFiles::names()) {
        if (!name.ends_with(".pex")) continue;
        ++found;
        // Dereferenced without a check because the name has just come from names().
        auto xml = *EmbeddedFiles::find(name);
        auto ps = ParticleSystem::fromXml(
            std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), dot(), name);
        EXPECT_LE(ps->capacity(), 500) << name;
        ps->start();
        for (int i = 0; i < 60; ++i) ps->advanceTime(1.0 / 60);
        EXPECT_GT(ps->numParticles(), 0) << name;
    }
    // Without a fixed count, configurations that were no longer built in would go unnoticed.
    // Adding or removing one means changing this number.
    EXPECT_EQ(found, 12);
}

// An effect runs by itself while it is on the stage, whether it arrives alone or inside a
// parent, and stops running when it leaves.
TEST(ParticleSystemOnStageTest, RunsByItselfWhileOnTheStage) {
    testing::Harness h;
    auto alone = ParticleSystem::create(plainConfig(), dot());
    auto inside = ParticleSystem::create(plainConfig(), dot());
    auto parent = Sprite::create();
    parent->addChild(inside);
    // Both are started before they reach the stage, so the start has to be remembered until time
    // begins to pass for them.
    for (auto* fx : {alone.get(), inside.get()}) fx->start();
    h.advance(0.2);
    EXPECT_EQ(alone->numParticles() + inside->numParticles(), 0) << "off the stage";

    h.stage().addChild(alone);
    h.stage().addChild(parent);
    h.advance(0.2);
    EXPECT_GT(alone->numParticles(), 0);
    EXPECT_GT(inside->numParticles(), 0);

    // The parent leaves without being disposed, and the system inside it must leave the juggler
    // too although it was not removed itself.
    parent->removeFromParent(false);
    const int n = inside->numParticles();
    h.advance(0.5);
    EXPECT_EQ(inside->numParticles(), n);
    EXPECT_FALSE(h.stage().juggler().contains(inside.get()));
    EXPECT_TRUE(h.stage().juggler().contains(alone.get()));
}

TEST(ParticleSystemOnStageTest, APausedSystemStaysOnTheClockButHoldsStill) {
    testing::Harness h;
    auto fx = ParticleSystem::create(plainConfig(), dot());  // particles live 1 s
    h.stage().addChild(fx);
    // Emission is given 0.4 s, of which half is used before the pause. That leaves some to be seen
    // afterwards.
    fx->start(0.4);
    h.advance(0.2);
    const int n = fx->numParticles();
    ASSERT_GT(n, 0);

    fx->setPaused(true);
    h.advance(2);
    EXPECT_TRUE(h.stage().juggler().contains(fx.get()));
    EXPECT_EQ(fx->numParticles(), n) << "none aged out, none born";
    EXPECT_TRUE(fx->isEmitting()) << "the emission time waits too";

    fx->setPaused(false);
    // Now 0.3 s of the 0.4 s are used and no particle has reached 1 s, so the count can only have
    // grown.
    h.advance(0.1);
    EXPECT_GT(fx->numParticles(), n);
    // Covers the last 0.1 s of emission and a full life after it.
    h.advance(2);
    EXPECT_EQ(fx->numParticles(), 0);
    EXPECT_FALSE(fx->isEmitting());
}

}  // namespace
}  // namespace engine
