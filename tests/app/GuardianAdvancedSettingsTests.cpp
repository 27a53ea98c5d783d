#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "activities/bubbles/BubbleMatchSettings.h"
#include "engine/text/TextField.h"
#include "engine/ui/Radio.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitch.h"
#include "engine/testing/TreeDump.h"
#include "guardian/AdvancedSettingsWindow.h"
#include "shell/VDNumericStepper.h"
#include "shell/VDSlider.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"

using scenes::components::AdvancedSettingsWindow;

namespace {

class AdvancedTest : public app_test::StageFixture {
  protected:
    explicit AdvancedTest(engine::testing::Harness::Painting painting =
                              engine::testing::Harness::Painting::Null)
        : StageFixture(painting) {}
    void SetUp() override {
        StageFixture::SetUp();
        open();
    }
    void TearDown() override {
        window->removeFromParent(true);
        window.reset();
        StageFixture::TearDown();
    }
    void open() {
        if (window) window->removeFromParent(true);
        window = AdvancedSettingsWindow::create();
        window->setPosition(155, 70);
        h.stage().addChild(window);
    }
    // Scrolls the object into the window's view.
    void show(engine::DisplayObject& o) {
        auto& list = window->scrollList();
        list.setVerticalScrollPosition(o.getBounds(&list.content()).y - 150);
        h.frames(1);
    }
    // A finger drags the slider's thumb far past one end.
    void dragSlider(engine::ui::Slider& s, bool toMax) {
        show(s);
        auto b = s.getBounds(&h.stage());
        const float y = b.y + b.height / 2;
        const float at = b.x + (s.value() - s.minimum()) / (s.maximum() - s.minimum()) * b.width;
        const float from = std::clamp(at, b.x + 4, b.right() - 4);
        const float to = toMax ? b.right() + 300 : b.x - 300;
        h.touchDown(3, from, y);
        for (int i = 1; i <= 8; ++i) h.touchMove(3, from + (to - from) * i / 8.f, y);
        h.touchUp(3, to, y);
    }
    // What the store holds under the key, read as a number (the size defaults are texts).
    double number(const std::string& key) {
        auto v = Settings::store().get(key);
        if (!v) return std::nan("");
        if (const double* d = std::get_if<double>(&*v)) return *d;
        if (const std::string* t = std::get_if<std::string>(&*v)) return std::stod(*t);
        return std::nan("");
    }

    std::shared_ptr<AdvancedSettingsWindow> window;
};

// Drawn for real, for what shows where.
class AdvancedLookTest : public AdvancedTest {
  protected:
    AdvancedLookTest() : AdvancedTest(engine::testing::Harness::Painting::Gl) {}
};

}  // namespace

TEST_F(AdvancedTest, EveryRowWritesItsKeyWithinTheKeysBounds) {
    h.advance(2);
    // The sliders and pairs, driven past both ends by a finger.
    struct Slid {
        std::string key;
        engine::ui::Slider* slider;
        double minimum, maximum;
    };
    // A slider moves in steps from its minimum; where the range is not a whole number of steps
    // (the counts, 5 to 500 in tens) the end of the track still reaches the maximum.
    std::vector<Slid> sliders = {
        {KEY(volume), &window->volumeSlider(), 0, 1},
        {KEY(volumeMenu), &window->menuVolumeSlider(), 0, 1},
    };
    for (const auto& r : window->tableRows())
        if (r.slider) sliders.push_back({r.row->key, r.slider.get(), r.row->minimum, r.row->maximum});
    ASSERT_EQ(sliders.size(), 2u + 1u + 5u + 5u)
        << "volumes, brush, and the bubble and balloon counts, sizes and times";
    for (const Slid& s : sliders) {
        dragSlider(*s.slider, true);
        EXPECT_NEAR(number(s.key), s.maximum, 1e-6) << s.key;
        dragSlider(*s.slider, false);
        EXPECT_NEAR(number(s.key), s.minimum, 1e-6) << s.key;
    }
    // Every control lies within the window, where a finger can reach it.
    const auto window_ = window->getBounds(&h.stage());
    for (const auto& r : window->tableRows())
        for (engine::DisplayObject* c : {static_cast<engine::DisplayObject*>(r.slider.get()),
                                         static_cast<engine::DisplayObject*>(r.stepper.get()),
                                         static_cast<engine::DisplayObject*>(r.toggle.get())})
            if (c) {
                EXPECT_LE(c->getBounds(&h.stage()).right(), window_.right()) << r.row->key;
            }
    // The stepper of a pair goes no further than the bounds either.
    const auto* balloons = window->row(KEY(balloonsMax));
    ASSERT_NE(balloons, nullptr);
    ASSERT_NE(balloons->stepper, nullptr);
    balloons->stepper->setValue(9999);
    EXPECT_EQ(number(KEY(balloonsMax)), Settings::BALLOONS_MAX);

    // The switches, touched: each writes its own key, and the disabled one nothing.
    int toggles = 0;
    for (const auto& r : window->tableRows()) {
        if (!r.toggle) continue;
        ++toggles;
        const std::string& key = r.row->key;
        const bool before = *Settings::store().getBool(key);
        show(*r.toggle);
        tapOn(*r.toggle);
        h.advance(0.3);
        EXPECT_EQ(*Settings::store().getBool(key), r.row->enabled ? !before : before) << key;
        EXPECT_EQ(r.toggle->isSelected(), *Settings::store().getBool(key)) << key;
    }
    EXPECT_EQ(toggles, 1 + 9 + 1 + 4 + 3 + 4)
        << "protection, look, paint particles, bubble, match and balloon switches";

    // The board sizes: each radio writes its count and the size that goes with it.
    const auto* board = window->row(KEY(bubbleMatchNumber));
    ASSERT_NE(board, nullptr);
    auto radios = scenes::settings::BubbleMatchSettings::radiosOf(*board);
    ASSERT_EQ(radios.size(), 4u);
    for (std::size_t i : {3u, 0u, 2u, 1u}) {
        show(*radios[i]);
        tapOn(*radios[i]);
        EXPECT_EQ(number(KEY(bubbleMatchNumber)), Settings::bubbleMatchNumbers[i]);
        EXPECT_NEAR(number(KEY(bubbleMatchSize)), Settings::bubbleMatchSizes[i], 1e-6);
    }
}

TEST_F(AdvancedTest, VolumesShowTenthsAndPlayTheSampleOnlyOnceSettled) {
    addSound("blip");
    h.advance(1.5);  // 0.1 + 1.4 s: the sample is not enabled yet
    window->volumeSlider().setValue(0.3f);
    EXPECT_EQ(window->volumeText().text(), "3");
    EXPECT_EQ(Settings::volume(), 0.3) << "the number shown, without float noise";
    EXPECT_EQ(played("blip"), 0);
    h.advance(0.3);
    window->menuVolumeSlider().setValue(0.7f);
    EXPECT_EQ(window->menuVolumeText().text(), "7");
    ASSERT_EQ(played("blip"), 1);
    EXPECT_NEAR(sounds.played().back().volume, 0.7 * 0.3, 1e-6);
    window->volumeSlider().setValue(0);
    EXPECT_EQ(window->volumeText().text(), "0");
    ASSERT_EQ(played("blip"), 2);
    EXPECT_NEAR(sounds.played().back().volume, 0, 1e-9) << "played, silently";
}

TEST_F(AdvancedTest, ProtectionShowsItsLockAndBrushItsSize) {
    h.advance(0.3);
    const auto* protect = window->row(KEY(hasMenuProtection));
    ASSERT_NE(protect, nullptr);
    EXPECT_EQ(window->lockPicture().texture(), Assets::getAtlas()->getTexture("BtnLock"));
    protect->toggle->setSelected(false);
    EXPECT_EQ(window->lockPicture().texture(), Assets::getAtlas()->getTexture("BtnLockNo"));
    EXPECT_FALSE(Settings::hasMenuProtection());

    const auto* brush = window->row(KEY(brushSize));
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(brush->preview, nullptr);
    brush->slider->setValue(9);
    EXPECT_FLOAT_EQ(brush->preview->scaleX(), 1.2f);
    brush->slider->setValue(0);
    EXPECT_FLOAT_EQ(brush->preview->scaleX(), 0.2f);
    EXPECT_EQ(number(KEY(brushSize)), 0);
}

TEST_F(AdvancedTest, ShowingAgainFollowsWhatTheQuickSettingsChangedAndWritesNothing) {
    h.advance(2);
    Presets::qsLoud();
    Settings::hasBalloonRespawn(true);
    Settings::brushSize(4.5);  // between the slider's steps
    window->intro();           // what the hub does when it shows the window again
    EXPECT_FLOAT_EQ(window->volumeSlider().value(), 1);
    EXPECT_EQ(window->volumeText().text(), "10");
    EXPECT_EQ(window->menuVolumeText().text(), "10");
    const auto* respawn = window->row(KEY(hasBalloonRespawn));
    ASSERT_NE(respawn, nullptr);
    EXPECT_TRUE(respawn->toggle->isSelected());
    EXPECT_FALSE(respawn->toggle->enabled());
    EXPECT_EQ(number(KEY(brushSize)), 4.5) << "showing the store writes nothing back";
}

TEST_F(AdvancedLookTest, ARowScrolledOntoTheBottomFrameNeitherShowsThereNorTakesATouch) {
    h.advance(2);
    auto toggles = engine::testing::findVisible(*window, [](engine::DisplayObject& o) {
        return dynamic_cast<engine::ui::ToggleSwitch*>(&o) != nullptr;
    });
    ASSERT_GT(toggles.size(), 3u);
    auto* toggle = static_cast<engine::ui::ToggleSwitch*>(toggles[3]);
    auto& list = window->scrollList();
    const float bottom = window->getBounds(&h.stage()).bottom();
    // Its top edge 4 units above the window's bottom edge: on the picture's frame.
    const float top = toggle->getBounds(&h.stage()).y;
    list.setVerticalScrollPosition(list.verticalScrollPosition() + top - (bottom - 4));
    h.frames(1);
    auto b = toggle->getBounds(&h.stage());
    ASSERT_NEAR(b.y, bottom - 4, 1);
    const bool was = toggle->isSelected();
    const auto before = h.renderPixels();
    h.tap(b.x + b.width / 2, bottom - 2);
    h.advance(0.5);
    EXPECT_EQ(toggle->isSelected(), was) << "a touch on the frame switched a row's toggle";
    // Scrolled a little further the toggle leaves the frame as it was drawn.
    list.setVerticalScrollPosition(list.verticalScrollPosition() - 40);
    h.frames(1);
    const auto after = h.renderPixels();
    for (float x = b.x + 4; x < b.right() - 4; x += 3)
        EXPECT_EQ(h.pixelAt(before, x, bottom - 2), h.pixelAt(after, x, bottom - 2))
            << "the toggle shows over the frame at x " << x;
}

TEST_F(AdvancedTest, ShadowAfterTheFirstIntro) {
    h.advance(1.6);
    EXPECT_FALSE(window->hasWindowShadow());
    h.advance(0.2);
    EXPECT_TRUE(window->hasWindowShadow());
}
