// The bubbles of the three bubble games: the babies and their behaviour, the particle bubbles,
// the pop, the return, the flip, and the ripple of the water behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "Assets.h"
#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/BubbleKinds.h"
#include "activities/bubbles/ParticleBubble.h"
#include "activities/WaterMovement.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/DisplacementMapFilter.h"
#include "engine/filters/NoiseFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/VDImage.h"

using sprites::bubbles::Bubble;
using sprites::bubbles::BubbleKinds;
using sprites::bubbles::ParticleBubble;
using sprites::bubbles::WaterMovement;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class BubbleTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::Random::seed(7);
    }

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> b, float x = 480, float y = 270) {
        b->setPosition(x, y);
        h.stage().addChild(b);
        return b;
    }
    std::shared_ptr<Bubble> baby(std::string_view name, int color = 0xFFFFFF) {
        return place(BubbleKinds::makeBaby(BubbleKinds::indexOf(name), color));
    }
    void press(const Bubble& b, int id = 1) { h.touchDown(id, b.x(), b.y()); }
    void lift(const Bubble& b, int id = 1) { h.touchUp(id, b.x(), b.y()); }
    int pops() const {
        int n = 0;
        for (const auto& p : sounds.played())
            if (p.id == "BubblePop" || p.id.starts_with("PopSharp")) ++n;
        return n;
    }
    static bool picturesShown(const Bubble& b) {
        return b.inside().visible() && b.shell().visible() &&
               (!b.highlight() || b.highlight()->visible());
    }
    // Both float times at `seconds`, so every float takes exactly that long.
    static void floatTime(double seconds) {
        Settings::bubbleSpeedMin(seconds);
        Settings::bubbleSpeedMax(seconds);
    }
};

}  // namespace

TEST_F(BubbleTest, TheKindListHoldsSixParticleBubblesThenTheBoysThenTheGirls) {
    const auto& babies = BubbleKinds::babies();
    ASSERT_EQ(babies.size(), 26u);
    const char* order[] = {"Back", "Bath", "Blocks",   "Bottle", "Bunny", "Cookie", "Crawl",
                           "Cry",  "Lay",  "NosePick", "Sit",    "Sleep", "Stand"};
    for (int family = 0; family < 2; ++family)
        for (int i = 0; i < 13; ++i) {
            const std::string pose = order[i];
            const auto& k = babies[family * 13 + i];
            EXPECT_EQ(k.name, (family ? "BG_" : "BB_") + pose);
            EXPECT_EQ(k.texture, (family ? "BG-" : "BB-") + pose);
        }
    ASSERT_EQ(BubbleKinds::kListSize, 32);
    for (int e = 0; e < 32; ++e) {
        EXPECT_EQ(BubbleKinds::isParticleEntry(e), e < 6) << e;
        auto b = BubbleKinds::makeEntry(e, -1);
        if (e < 6)
            EXPECT_NE(dynamic_cast<ParticleBubble*>(b.get()), nullptr) << e;
        else
            EXPECT_EQ(b->name(), babies[e - 6].name) << e;
    }
}

TEST_F(BubbleTest, EachBabyShowsItsOwnPictureAndCarriesItsName) {
    for (int i = 0; i < BubbleKinds::kBabies; ++i) {
        auto b = BubbleKinds::makeBaby(i);
        const auto& k = BubbleKinds::babies()[i];
        EXPECT_EQ(b->name(), k.name);
        EXPECT_EQ(b->inside().texture(), Assets::getAtlas2()->getTexture(std::string(k.texture)));
        EXPECT_FLOAT_EQ(b->inside().scaleX(), 0.7f);
        // At the smallest size a baby still covers most of its shell.
        EXPECT_GT(b->inside().width(), 0.4f * b->shell().width()) << k.name;
    }
}

TEST_F(BubbleTest, ShellAndHighlightFollowTheColourGiven) {
    auto plain = BubbleKinds::makeBaby(0, -1);
    EXPECT_EQ(plain->shell().texture(), Assets::getAtlas2()->getTexture("BubbleSmall"));
    EXPECT_EQ(plain->highlight(), nullptr);

    auto black = BubbleKinds::makeBaby(0, 0);
    EXPECT_EQ(black->shell().texture(), Assets::getAtlas2()->getTexture("BubbleWhiteSmall"));
    EXPECT_EQ(black->shell().color(), 0x000000u);
    ASSERT_NE(black->highlight(), nullptr);
    EXPECT_EQ(black->color(), 0u);  // reads black until it is set

    auto red = BubbleKinds::makeBaby(0, 0xFF0000);
    EXPECT_EQ(red->shell().color(), 0xFF0000u);
    EXPECT_EQ(red->color(), 0u);
    red->setColor(0x00FF00);
    EXPECT_EQ(red->shell().color(), 0x00FF00u);

    // The plain shell of the matching game: white, directly above the picture.
    red->useStandardBubble();
    EXPECT_EQ(red->color(), 0xFFFFFFu);
    EXPECT_EQ(red->shell().texture(), Assets::getAtlas2()->getTexture("BubbleSmall"));
    EXPECT_EQ(red->getChildIndex(&red->shell()), red->getChildIndex(&red->inside()) + 1);
    EXPECT_LT(red->getChildIndex(&red->shell()), red->getChildIndex(red->highlight()));
}

TEST_F(BubbleTest, ABabyPopsWhenTheFingerLiftsAndIgnoresTouchesUntilItIsBack) {
    floatTime(20);
    auto b = baby("BB_Back", 0);
    b->setRandomColor(false);
    b->setColor(0x3366FF);
    b->tweenInitFloatUp();
    h.advance(0.5);
    press(*b);
    EXPECT_TRUE(picturesShown(*b));
    lift(*b);
    EXPECT_FALSE(picturesShown(*b));
    EXPECT_TRUE(b->isBursting());
    EXPECT_EQ(pops(), 1);
    ASSERT_NE(b->smoke(), nullptr);
    EXPECT_EQ(b->smoke()->endColor().toRgb(), 0x3366FFu);
    EXPECT_NEAR(sounds.played().back().volume, b->scaleX() / 2, 1e-6);

    // More touches on the hidden bubble change nothing.
    h.tap(b->x(), b->y(), 2);
    h.advance(2.5);
    EXPECT_EQ(pops(), 1);
    EXPECT_FALSE(picturesShown(*b));

    h.advance(0.6);  // 3 s after the pop: back below the bottom edge
    EXPECT_TRUE(picturesShown(*b));
    EXPECT_FALSE(b->isCompleted());
    EXPECT_GT(b->y(), 540);
    EXPECT_EQ(b->smoke()->numParticles(), 0);
    // ... and it can be popped again once it has risen into view.
    h.advance(8);
    ASSERT_LT(b->y(), 540);
    press(*b);
    lift(*b);
    EXPECT_EQ(pops(), 2);
}

TEST_F(BubbleTest, SpinningBabiesPopOnlyAfterTheirTurns) {
    struct Case {
        const char* name;
        int turns;
    };
    for (Case c : {Case{"BB_Cookie", 4}, Case{"BG_Cookie", 4}, Case{"BB_Cry", 2}, Case{"BG_Cry", 2},
                   Case{"BB_Stand", 1}, Case{"BG_Stand", 1}}) {
        SCOPED_TRACE(c.name);
        auto b = baby(c.name);
        b->setRotation(0.2f);
        press(*b);  // the spin starts as the finger lands
        double turned = 0;
        float last = b->rotation();
        for (int frame = 0; frame < 57; ++frame) {  // 0.95 s
            h.frames(1);
            float d = b->rotation() - last;
            if (d < -kPi) d += 2 * kPi;
            if (d > kPi) d -= 2 * kPi;
            turned += d;
            last = b->rotation();
        }
        lift(*b);
        EXPECT_FALSE(b->isCompleted()) << "popped before the spin was over";
        EXPECT_TRUE(picturesShown(*b));
        h.advance(0.1);
        EXPECT_TRUE(b->isBursting());
        // Four, two or one whole turns, from the tilt it had to upright.
        EXPECT_NEAR(turned, c.turns * 2 * kPi - 0.2, 0.6);
        b->removeFromParent(true);
    }
}

TEST_F(BubbleTest, ASpinTouchedAgainStartsOverAsOneSpin) {
    auto b = baby("BB_Stand");
    press(*b);
    h.advance(0.5);
    lift(*b);
    press(*b, 2);  // again, mid-spin
    EXPECT_TRUE(b->isSpinning());
    h.advance(0.6);  // the first spin would have ended now
    EXPECT_EQ(pops(), 0);
    EXPECT_TRUE(picturesShown(*b));
    h.advance(0.5);
    EXPECT_EQ(pops(), 1);
    h.advance(4);
    EXPECT_EQ(pops(), 1);
    EXPECT_FALSE(b->isSpinning());
}

TEST_F(BubbleTest, AFloatEndingDuringABurstOrASpinCompletesOnce) {
    floatTime(5);
    // Popped at 4 s: the float ends at 5 s while the smoke still swirls.
    auto popped = baby("BB_Bath");
    popped->setPosition(700, 10000);  // so that it is in view at 4 s
    popped->tweenInitFloatUp();
    // Spun at 4.5 s: the float ends at 5 s, before the spin does.
    auto spun = baby("BB_Cry");
    spun->setPosition(200, 49800);  // in view at 4.5 s
    spun->tweenInitFloatUp();
    h.advance(3.99);
    h.touchDown(1, popped->x(), popped->y());
    h.touchUp(1, popped->x(), popped->y());
    ASSERT_TRUE(popped->isBursting());
    h.advance(0.5);
    h.touchDown(2, spun->x(), spun->y());
    ASSERT_TRUE(spun->isSpinning());
    h.advance(0.6);  // 5.1 s: both floats are over
    EXPECT_TRUE(popped->isBursting()) << "the float's end cut the burst short";
    EXPECT_FALSE(picturesShown(*popped));
    EXPECT_TRUE(spun->isBursting());
    EXPECT_EQ(pops(), 2);
    h.advance(1);  // the spin ends: no second completion
    EXPECT_EQ(pops(), 2);
    EXPECT_TRUE(spun->isBursting());
    h.advance(0.8);  // 6.95 s
    EXPECT_FALSE(picturesShown(*popped));
    h.advance(0.15);  // 7.1 s: the popped one is back, once
    EXPECT_TRUE(picturesShown(*popped));
    EXPECT_GT(popped->y(), 540);
    EXPECT_FALSE(popped->isBursting());
    h.advance(1.2);
    EXPECT_TRUE(picturesShown(*spun));
    EXPECT_EQ(pops(), 2);
}

TEST_F(BubbleTest, AnUnpoppedBubbleComesBackAtOnce) {
    floatTime(5);
    Settings::bubbleSizeMin(0.5);
    Settings::bubbleSizeMax(0.5);
    auto b = baby("BG_Lay");
    b->tweenInitFloatUp();
    h.advance(4.9);
    EXPECT_LT(b->y(), -150);
    h.advance(0.12);
    EXPECT_TRUE(picturesShown(*b));
    EXPECT_GT(b->y(), 540);  // below the edge, already rising
    EXPECT_FLOAT_EQ(b->scaleX(), 0.5f);
    EXPECT_EQ(pops(), 0);
}

TEST_F(BubbleTest, AGrowingBubbleReappearsElsewhereAndGrowsAgainInFiveToThirtyFiveSeconds) {
    floatTime(45);
    auto b = baby("BG_Bunny");
    b->tweenInitScaleUp(0.6f);
    EXPECT_FLOAT_EQ(b->scaleX(), 0);
    h.advance(22.5);
    EXPECT_NEAR(b->scaleX(), 0.3, 0.01);  // linear
    h.advance(22.45);
    const float x = b->x(), y = b->y();
    h.advance(0.1);  // 45 s: full size, gone, starting again
    EXPECT_TRUE(x != b->x() || y != b->y());
    EXPECT_LT(b->scaleX(), 0.05);
    EXPECT_GE(b->x(), 0);
    EXPECT_LE(b->x(), 960);
    EXPECT_GE(b->y(), 0);
    EXPECT_LE(b->y(), 540);
    // The later growths ignore the time settings.
    const double seconds = b->tween()->totalTime();
    EXPECT_GE(seconds, 5);
    EXPECT_LE(seconds, 35);
    h.advance(seconds - 0.1);
    EXPECT_NEAR(b->scaleX(), 0.6, 0.02);
}

TEST_F(BubbleTest, SittingAndSleepingBabiesShedTheFoundLookWhenTheyPop) {
    for (const char* name : {"BB_Sit", "BG_Sleep", "BB_Back"}) {
        auto b = baby(name);
        b->hit();
        ASSERT_NE(dynamic_cast<engine::BlurFilter*>(b->filter().get()), nullptr);
        b->doExplosion = true;
        b->onComplete();
        EXPECT_EQ(b->filter() == nullptr, b->clearsFilter()) << name;
        EXPECT_EQ(b->clearsFilter(), std::string(name) != "BB_Back");
    }
}

TEST_F(BubbleTest, SeveralFingersPopSeveralBubblesInOneFrame) {
    auto a = baby("BB_Back");
    auto b = baby("BG_Bath");
    auto c = baby("BB_Lay");
    a->setPosition(200, 270);
    c->setPosition(760, 270);
    h.injectTouch(1, engine::TouchPhase::Began, a->x(), a->y());
    h.injectTouch(2, engine::TouchPhase::Began, b->x(), b->y());
    h.injectTouch(3, engine::TouchPhase::Began, c->x(), c->y());
    h.frames(1);
    h.injectTouch(1, engine::TouchPhase::Ended, a->x(), a->y());
    h.injectTouch(2, engine::TouchPhase::Ended, b->x(), b->y());
    h.injectTouch(3, engine::TouchPhase::Ended, c->x(), c->y());
    h.frames(1);
    EXPECT_TRUE(a->isBursting());
    EXPECT_TRUE(b->isBursting());
    EXPECT_TRUE(c->isBursting());
    EXPECT_EQ(pops(), 3);
}

TEST_F(BubbleTest, AFingerInTheClearCornerOfABubbleInFrontPopsTheBubbleItSees) {
    // Three fingers landing together, the third on the middle of a bubble whose neighbour in
    // front turns the clear corner of its square picture over that spot.
    enum Pops { Behind, Front };
    struct Case {
        float dx, dy;  // the third finger from the middle of the bubble behind, in front radii
        Pops pops;
    };
    const Case cases[] = {
        {0, 0, Behind},        // the corner of the front square, outside its disc
        {0.82f, 0.82f, Front},  // the front bubble's middle
        {0.5f, 0.5f, Front},    // where the two discs overlap
    };
    for (const auto& c : cases) {
        auto behind = baby("BB_Back");
        auto front = baby("BG_Bath");
        auto other = baby("BB_Lay");
        behind->setScale(0.5f);
        front->setScale(0.65f);
        const float r = front->shell().width() * front->scaleX() / 2;
        const float step = r * 0.82f;  // inside the front square, outside its disc
        behind->setPosition(400, 300);
        front->setPosition(400 + step, 300 + step);
        front->setRotation(0.15f);
        other->setPosition(150, 150);
        const engine::Point fingers[] = {{150, 150}, {700, 100}, {400 + c.dx * r, 300 + c.dy * r}};
        for (int id = 1; id <= 3; ++id)
            h.injectTouch(id, engine::TouchPhase::Began, fingers[id - 1].x, fingers[id - 1].y);
        h.frames(1);
        for (int id = 1; id <= 3; ++id)
            h.injectTouch(id, engine::TouchPhase::Ended, fingers[id - 1].x, fingers[id - 1].y);
        h.frames(1);
        EXPECT_TRUE(other->isBursting());
        EXPECT_EQ(behind->isBursting(), c.pops == Behind) << c.dx;
        EXPECT_EQ(front->isBursting(), c.pops == Front) << c.dx;
        for (auto* b : {behind.get(), front.get(), other.get()}) b->removeFromParent(true);
    }
}

TEST_F(BubbleTest, DisposedMidPopLeavesNothingRunning) {
    const auto idle = h.stage().juggler().size();
    floatTime(10);
    auto b = place(ParticleBubble::create(0));
    auto c = baby("BB_Cookie");
    c->setX(200);
    b->tweenInitFloatUp();
    c->tweenInitFloatUp();
    h.advance(1);
    press(*b);
    press(*c, 2);  // fizzing and spinning
    lift(*c, 2);
    h.advance(0.9);  // c is spinning still, b is bursting
    ASSERT_TRUE(b->isBursting());
    b->removeFromParent(true);
    c->removeFromParent(true);
    h.frames(2);
    EXPECT_EQ(h.stage().juggler().size(), idle);
    h.advance(4);
    EXPECT_EQ(pops(), 1);
}

TEST_F(BubbleTest, FlipTurnsTheBubbleOverOrCoversIt) {
    // Turning: one second, the picture all but gone at the midpoint, back to its saved size.
    Settings::hasBubbleMatchFlipped(true);
    auto b = baby("BB_Bottle");
    b->setScale(0.5f);
    b->saveScale = 0.5f;
    int done = 0;
    b->flip([&] { ++done; });
    h.advance(0.45);
    EXPECT_NEAR(b->inside().alpha(), 1, 1e-6);
    EXPECT_LT(b->scaleX(), 0.1);
    h.advance(0.1);
    EXPECT_LT(b->inside().alpha(), 0.01);
    EXPECT_TRUE(b->isFaceDown());
    EXPECT_EQ(done, 0);
    h.advance(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(b->scaleX(), 0.5f);
    b->flip([&] { ++done; });
    h.advance(1.05);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(b->inside().alpha(), 1);

    // Covering: only the grainy cover changes, and the callback runs at once.
    Settings::hasBubbleMatchFlipped(false);
    auto c = baby("BG_Bottle");
    c->flip([&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_NE(dynamic_cast<engine::NoiseFilter*>(c->filter().get()), nullptr);
    EXPECT_FLOAT_EQ(c->inside().alpha(), 1);
    c->flip([&] { ++done; });
    EXPECT_EQ(c->filter(), nullptr);
    EXPECT_EQ(done, 4);
}

TEST_F(BubbleTest, ParticleBubbleLuminanceAndEffects) {
    struct Case {
        std::uint32_t color;
        int luminance;
        std::uint32_t variance;  // of the effects 4 and 5
    };
    for (Case c : {Case{0x000000, 0, 0x666666}, Case{0x00FF00, 182, 0x000000},
                   Case{0x0000FF, 18, 0x666666}, Case{0xFFFFFF, 255, 0x000000}}) {
        EXPECT_EQ(ParticleBubble::luminance(c.color), c.luminance);
        for (int index : {4, 5}) {
            auto b = ParticleBubble::create(0, nullptr, index);
            b->setColor(c.color);
            place(b);
            ASSERT_NE(b->effect(), nullptr);
            EXPECT_EQ(b->effect()->startColorVariance().toRgb(), c.variance);
            EXPECT_EQ(b->effect()->endColorVariance().toRgb(), c.variance);
            EXPECT_EQ(b->effect()->startColor().toRgb(), 0u);
            EXPECT_EQ(b->effect()->endColor().toRgb(), c.color);  // recoloured
            b->removeFromParent(true);
        }
    }
    auto sun = ParticleBubble::create(0xFFFFFF, nullptr, 1);
    sun->setColor(0x123456);
    place(sun);
    EXPECT_FALSE(sun->recolours());
    EXPECT_NE(sun->effect()->endColor().toRgb(), 0x123456u);
    EXPECT_TRUE(sun->effect()->isEmitting());
    // Off the stage the effect is off the clock; back on, it runs again.
    sun->removeFromParent();
    EXPECT_FALSE(h.stage().juggler().contains(sun->effect()));
    place(sun);
    EXPECT_TRUE(h.stage().juggler().contains(sun->effect()));

    // Index -1 draws an effect once and keeps it.
    auto drawn = place(ParticleBubble::create(0));
    EXPECT_GE(drawn->effectIndex(), 0);
    EXPECT_LE(drawn->effectIndex(), 5);
}

TEST_F(BubbleTest, AParticleBubbleFizzesBeforeItPops) {
    Settings::volume(0.8);
    floatTime(30);
    auto b = place(ParticleBubble::create(0, nullptr, 2));
    b->tweenInitFloatUp();
    h.advance(0.5);
    const float speed = b->effect()->speed();
    press(*b);
    EXPECT_TRUE(b->isFizzing());
    EXPECT_FLOAT_EQ(b->effect()->speed(), 2 * speed);
    ASSERT_FALSE(sounds.played().empty());
    EXPECT_EQ(sounds.played().back().id, "FizzShort");
    lift(*b);
    h.tap(b->x(), b->y(), 2);  // more touches during the fizz do nothing more
    h.advance(0.6);
    EXPECT_EQ(pops(), 0);
    EXPECT_TRUE(picturesShown(*b));
    h.advance(0.2);
    EXPECT_EQ(pops(), 1);
    EXPECT_FALSE(b->isEffectRunning());
    EXPECT_EQ(b->effect()->numParticles(), 0);
    h.advance(3);
    EXPECT_TRUE(b->isEffectRunning());
    EXPECT_FLOAT_EQ(b->effect()->speed(), ParticleBubble::kSpeedAfterPop);
    int fizzes = 0;
    for (const auto& p : sounds.played()) fizzes += p.id == "FizzShort";
    EXPECT_EQ(fizzes, 1);
}

TEST_F(BubbleTest, WaterMovementSlidesTheMapAndLetsGoWithThePicture) {
    auto bg = engine::Image::create(Assets::getTexture("WaterSunBeams"));
    h.stage().addChild(bg);
    WaterMovement water;
    water.start(bg);
    ASSERT_TRUE(water.isRunning());
    auto* filter = dynamic_cast<engine::DisplacementMapFilter*>(bg->filter().get());
    ASSERT_NE(filter, nullptr);
    EXPECT_FLOAT_EQ(filter->scaleX(), 40);
    EXPECT_FLOAT_EQ(filter->scaleY(), 5);
    // The map is the noise twice over, one above the other.
    const auto* px = filter->map()->root().pixels();
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(px->height, 1080);
    EXPECT_EQ(px->pixel(100, 10), px->pixel(100, 550));
    EXPECT_NE(px->pixel(100, 10), px->pixel(700, 300));

    h.advance(1);
    EXPECT_NEAR(water.offset(), 20, 0.5);
    EXPECT_NEAR(filter->mapPoint().y, water.offset() - 540, 1e-3);
    // A second start while it runs changes nothing.
    water.start(bg);
    EXPECT_EQ(bg->filter().get(), filter);
    // After a whole picture height it starts over without a jump in the picture.
    h.advance(27.5);
    EXPECT_LT(water.offset(), 540);
    EXPECT_GT(water.offset(), 0);

    bg->removeFromParent(true);
    EXPECT_FALSE(water.isRunning());
}
