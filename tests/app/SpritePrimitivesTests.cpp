#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Assets.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "sprites/BubbleNote.h"
#include "sprites/ProgressBar.h"
#include "sprites/RoundButton.h"
#include "sprites/ScrollIndicator.h"
#include "sprites/Spacer.h"
#include "sprites/VDImage.h"
#include "utils/Utils.h"

using engine::testing::Harness;

namespace {

engine::TexturePtr solid(int w, int h) {
    return engine::Texture::fromPixels(engine::PixelData(w, h, 0xFFFFFFFF));
}

int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

void expectColor(std::uint32_t argb, int r, int g, int b) {
    EXPECT_NEAR(channel(argb, 16), r, 2);
    EXPECT_NEAR(channel(argb, 8), g, 2);
    EXPECT_NEAR(channel(argb, 0), b, 2);
}

}  // namespace

TEST(VDImage, IsPlacedByItsCentre) {
    Harness h;
    auto image = sprites::VDImage::create(solid(40, 20));
    image->setPosition(100, 100);
    h.stage().addChild(image);
    auto b = image->getBounds(&h.stage());
    EXPECT_FLOAT_EQ(b.x, 80);
    EXPECT_FLOAT_EQ(b.y, 90);
    image->setScale(2);  // grows about its centre
    b = image->getBounds(&h.stage());
    EXPECT_FLOAT_EQ(b.x, 60);
    EXPECT_FLOAT_EQ(b.width, 80);
}

TEST(Spacer, StretchesToItsSize) {
    Harness h;
    auto spacer = sprites::Spacer::create(30, 7);
    EXPECT_EQ(spacer->texture(), Assets::getAtlas()->getTexture("Spacer"));
    EXPECT_FLOAT_EQ(spacer->width(), 30);
    EXPECT_FLOAT_EQ(spacer->height(), 7);
}

TEST(ProgressBar, ClampsItsRatio) {
    Harness h;
    auto bar = sprites::ProgressBar::create(275, 60);
    EXPECT_FLOAT_EQ(bar->ratio(), 0);
    struct Case {
        float set, read;
    };
    for (Case c : std::array<Case, 4>{{{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}, {1, 1}}}) {
        bar->setRatio(c.set);
        EXPECT_FLOAT_EQ(bar->ratio(), c.read) << c.set;
    }
    // The loading bar's geometry: inset 12, a bar of 251 by 36 when full.
    bar->setRatio(1);
    EXPECT_FLOAT_EQ(bar->bar().x(), 12);
    EXPECT_FLOAT_EQ(bar->bar().y(), 12);
    EXPECT_FLOAT_EQ(bar->bar().width(), 251);
    EXPECT_FLOAT_EQ(bar->bar().height(), 36);
    EXPECT_EQ(bar->bar().vertexColor(0), 0xEEEEEEu);
    EXPECT_EQ(bar->bar().vertexColor(3), 0xAAAAAAu);
    EXPECT_FLOAT_EQ(bar->background().width(), 275);
    EXPECT_FLOAT_EQ(bar->background().height(), 60);
}

TEST(ProgressBar, BackgroundIsRoundedAndTranslucent) {
    Harness h;
    auto bar = sprites::ProgressBar::create(275, 60);
    const auto& tex = *bar->background().texture();
    EXPECT_EQ(tex.root().width(), 550);                 // drawn at twice the stage resolution
    EXPECT_EQ(channel(tex.pixelAt(137, 30), 24), 128);  // black at half alpha inside
    EXPECT_EQ(tex.pixelAt(137, 30) & 0xFFFFFF, 0u);
    EXPECT_EQ(tex.pixelAt(0.5f, 0.5f), 0u);               // corners are cut away
    EXPECT_EQ(channel(tex.pixelAt(12, 0.25f), 24), 128);  // the straight edge starts at the radius
}

TEST(RoundButton, ReactsOnlyInsideItsCircle) {
    Harness h;
    auto button = sprites::RoundButton::create(solid(100, 100));
    button->setPosition(200, 100);
    h.stage().addChild(button);
    struct Case {
        float distance;
        bool hits;
    };
    for (Case c : std::array<Case, 4>{{{0, true}, {41, true}, {42, false}, {49, false}}}) {
        auto* hit = h.stage().hitTest({250 + c.distance, 150});
        EXPECT_EQ(hit == button.get(), c.hits) << c.distance;
        hit = h.stage().hitTest({250, 150 - c.distance});
        EXPECT_EQ(hit == button.get(), c.hits) << c.distance;
    }
    int triggered = 0;
    button->addEventListener(engine::Event::TRIGGERED, [&](engine::Event&) { ++triggered; });
    h.tap(250 + 45, 150);  // inside the picture, outside the circle
    EXPECT_EQ(triggered, 0);
    h.tap(250 + 30, 150);
    EXPECT_EQ(triggered, 1);
    button->setTouchable(false);
    EXPECT_EQ(button->hitTest({50, 50}), nullptr);
}

TEST(Utils, BoxWithBorderDrawsFillAndBorderAtSixtyPercent) {
    Harness h(Harness::Painting::Gl);
    auto box = utils::Utils::getBoxWithBorder(100, 50);
    box->setPosition(100, 100);
    h.stage().addChild(box);
    auto thick = utils::Utils::getBoxWithBorder(100, 50, 0x0000FF, 0xFF0000, 10);
    thick->setPosition(300, 100);
    h.stage().addChild(thick);
    EXPECT_FLOAT_EQ(box->alpha(), 0.6f);
    EXPECT_EQ(box->numQuads(), 5);
    EXPECT_FLOAT_EQ(box->width(), 100);
    EXPECT_FLOAT_EQ(box->height(), 50);
    auto pixels = h.renderPixels();
    // Each rectangle is laid at 60 % over what lies below: the fill over the white stage,
    // the border strips over the fill.
    auto over = [](double c, double below) { return 0.6 * c + 0.4 * below; };
    auto fill = [&](int c) { return over(c, 255); };
    auto edge = [&](int c, int fillC) {
        return static_cast<int>(std::lround(over(c, fill(fillC))));
    };
    auto rfill = [&](int c) { return static_cast<int>(std::lround(fill(c))); };
    expectColor(h.pixelAt(pixels, 150.5f, 125.5f), rfill(0x99), rfill(0x66), rfill(0x33));
    for (auto [x, y] : std::array<std::pair<float, float>, 4>{
             {{100.5f, 125.5f}, {150.5f, 100.5f}, {199.5f, 125.5f}, {150.5f, 149.5f}}}) {
        expectColor(h.pixelAt(pixels, x, y), edge(0, 0x99), edge(0, 0x66), edge(0, 0x33));
    }
    expectColor(h.pixelAt(pixels, 101.5f, 125.5f), rfill(0x99), rfill(0x66), rfill(0x33));
    // Custom colours and thickness: the border covers 10 units on each side.
    expectColor(h.pixelAt(pixels, 309.5f, 125.5f), edge(0xFF, 0), edge(0, 0), edge(0, 0xFF));
    expectColor(h.pixelAt(pixels, 350.5f, 140.5f), edge(0xFF, 0), edge(0, 0), edge(0, 0xFF));
    expectColor(h.pixelAt(pixels, 310.5f, 125.5f), rfill(0), rfill(0), rfill(0xFF));
}

TEST(Utils, TouchHasEndedLooksAtTheObjectOrTheCurrentTarget) {
    Harness h;
    auto quad = engine::Quad::create(50, 50);
    auto other = engine::Quad::create(50, 50);
    other->setX(100);
    h.stage().addChild(quad);
    h.stage().addChild(other);
    std::vector<std::pair<bool, bool>> seen;  // (for the current target, for the other quad)
    quad->addEventListener(engine::Event::TOUCH, [&](engine::Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        seen.emplace_back(utils::Utils::touchHasEnded(nullptr, te),
                          utils::Utils::touchHasEnded(other.get(), te));
    });
    h.tap(25, 25);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(false, false));
    EXPECT_EQ(seen[1], std::make_pair(true, false));
}

namespace {

struct ScrollIndicatorTest : ::testing::Test {
    Harness h;
    std::shared_ptr<sprites::ScrollIndicator> indicator = sprites::ScrollIndicator::create();
    void SetUp() override { h.stage().addChild(indicator); }
    // Alphas of the arrows, top to bottom.
    std::array<float, 3> alphas() const {
        return {indicator->arrow(0).alpha(), indicator->arrow(1).alpha(),
                indicator->arrow(2).alpha()};
    }
    // Advances to `t` seconds since the harness started.
    void at(double t) { h.advance(t - h.time()); }
};

}  // namespace

TEST_F(ScrollIndicatorTest, ArrowsLightFromTheBottomUpThenRestDark) {
    EXPECT_FLOAT_EQ(indicator->alpha(), 0.5f);
    EXPECT_GT(indicator->arrow(0).width(), indicator->arrow(1).width());
    EXPECT_GT(indicator->arrow(1).width(), indicator->arrow(2).width());
    EXPECT_LT(indicator->arrow(0).y(), indicator->arrow(1).y());
    // Each row: the time, then which arrows are dark (0), lighting (between) or lit (1).
    struct Row {
        double t;
        std::array<char, 3> state;  // top to bottom: 'd' dark, 'm' lighting, 'l' lit
    };
    const Row rows[] = {
        {0.60, {'d', 'd', 'd'}}, {1.00, {'d', 'd', 'm'}}, {1.65, {'d', 'm', 'l'}},
        {2.30, {'m', 'l', 'l'}}, {2.75, {'d', 'd', 'd'}}, {3.25, {'d', 'd', 'd'}},
        {3.65, {'d', 'd', 'm'}}, {4.30, {'d', 'm', 'l'}},
    };
    for (const Row& row : rows) {
        at(row.t);
        auto a = alphas();
        for (int i = 0; i < 3; ++i) {
            switch (row.state[i]) {
                case 'd':
                    EXPECT_FLOAT_EQ(a[i], 0) << row.t << " arrow " << i;
                    break;
                case 'l':
                    EXPECT_FLOAT_EQ(a[i], 1) << row.t << " arrow " << i;
                    break;
                default:
                    EXPECT_GT(a[i], 0) << row.t << " arrow " << i;
                    EXPECT_LT(a[i], 1) << row.t << " arrow " << i;
            }
        }
    }
}

TEST_F(ScrollIndicatorTest, StopHidesAndStartBeginsAgainAfterTheWait) {
    at(1.0);
    indicator->stop();
    EXPECT_FALSE(indicator->visible());
    auto frozen = alphas();
    at(3.0);
    EXPECT_EQ(alphas(), frozen);
    indicator->start();
    EXPECT_TRUE(indicator->visible());
    EXPECT_EQ(alphas(), (std::array<float, 3>{0, 0, 0}));
    at(3.6);
    EXPECT_EQ(alphas(), (std::array<float, 3>{0, 0, 0}));
    at(4.0);
    EXPECT_GT(alphas()[2], 0);
}

TEST_F(ScrollIndicatorTest, TouchStopsItForGood) {
    at(1.0);
    auto b = indicator->getBounds(&h.stage());
    h.tap(b.x + 20, b.y + 10);
    EXPECT_FALSE(indicator->visible());
    indicator->setVisible(true);
    auto frozen = alphas();
    at(4.0);
    EXPECT_EQ(alphas(), frozen);
}

TEST_F(ScrollIndicatorTest, DisposingCancelsTheCycle) {
    at(1.0);
    indicator->removeFromParent(true);
    EXPECT_EQ(h.stage().juggler().size(), 0u);
    at(4.0);
}

namespace {

struct BubbleNoteTest : ::testing::Test {
    Harness h;
    std::shared_ptr<sprites::BubbleNote> note = sprites::BubbleNote::create("Hello");
    void SetUp() override {
        note->setPosition(200, 100);
        h.stage().addChild(note);
    }
    // Runs frames until the bob is within a quarter unit of `offset` above the rest height.
    void runUntilOffset(float offset) {
        for (int i = 0; i < 400; ++i) {
            h.frames(1);
            if (std::fabs(note->y() - note->restingHeight() - offset) < 0.25f) return;
        }
        FAIL() << "the note never reached " << offset;
    }
};

}  // namespace

TEST_F(BubbleNoteTest, MeasuresAsItsPicture) {
    EXPECT_FLOAT_EQ(note->width(), 300 * 1.2f);
    EXPECT_FLOAT_EQ(note->height(), 190 * 1.2f);
    EXPECT_FLOAT_EQ(note->bounds().x, 200);  // the picture's top-left corner is the origin
    EXPECT_FLOAT_EQ(note->textField().x(), 80);
    auto left = sprites::BubbleNote::create("Hi", true);
    EXPECT_FLOAT_EQ(left->picture().scaleX(), -1.2f);
    EXPECT_FLOAT_EQ(left->textField().x(), 120);
    EXPECT_FLOAT_EQ(left->bounds().x, 0);
    note->pointLeft();
    EXPECT_FLOAT_EQ(note->picture().scaleX(), -1.2f);
}

TEST_F(BubbleNoteTest, BobsFourUnitsAboutItsRestingHeight) {
    h.advance(0.15);
    EXPECT_FALSE(note->isBobbing());
    EXPECT_FLOAT_EQ(note->y(), 100);
    h.advance(0.1);
    EXPECT_TRUE(note->isBobbing());
    EXPECT_FLOAT_EQ(note->restingHeight(), 100);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 3 * 60; ++i) {  // a period is about 2.86 s
        h.frames(1);
        low = std::min(low, note->y());
        high = std::max(high, note->y());
    }
    EXPECT_NEAR(low, 96, 0.05);
    EXPECT_NEAR(high, 104, 0.05);
}

TEST_F(BubbleNoteTest, ShowingAgainBobsAboutTheHeightItHadWhenHidden) {
    h.advance(0.25);
    runUntilOffset(4);
    note->setVisible(false);
    EXPECT_FALSE(note->isBobbing());
    float hiddenAt = note->y();
    h.advance(1);
    EXPECT_EQ(note->y(), hiddenAt);
    note->setVisible(true);
    EXPECT_NEAR(note->restingHeight(), 104, 0.25);
    float high = -1e9f;
    for (int i = 0; i < 3 * 60; ++i) {
        h.frames(1);
        high = std::max(high, note->y());
    }
    EXPECT_NEAR(high, note->restingHeight() + 4, 0.05);
}

TEST_F(BubbleNoteTest, TouchHidesItAndDisposingStopsIt) {
    h.advance(0.3);
    h.tap(300, 150);
    EXPECT_FALSE(note->visible());
    EXPECT_FALSE(note->isBobbing());
    note->setVisible(true);
    note->removeFromParent(true);
    EXPECT_EQ(h.stage().juggler().size(), 0u);
    auto early = sprites::BubbleNote::create();
    h.stage().addChild(early);
    early->setVisible(false);  // hidden before its bobbing began: it stays still
    h.advance(0.5);
    EXPECT_FALSE(early->isBobbing());
}
