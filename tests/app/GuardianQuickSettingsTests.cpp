/*
 * Checks the window of preset buttons against the settings store: its labels and layout, what a
 * press followed by No or Yes leaves behind, and when the highlights and the window shadow change.
 * Each test drives a window that the fixture has put on its stage, and lets time pass with
 * h.advance. A press leads to a recorded alert, which the test answers by calling that alert's
 * onClose itself. Store contents are compared as whole snapshots, so a preset that touches one key
 * too many fails as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Txt.h"
#include "guardian/QuickSettingsWindow.h"
#include "settings/Presets.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/BigButton.h"
#include "widgets/VDButton.h"

using scenes::components::QuickSettingsWindow;

namespace {

using Snapshot = std::map<std::string, Settings::Value>;

Snapshot snapshot() {
    Snapshot s;
    // The key comes from the store's own list, so the optional that get returns is dereferenced
    // without a check.
    for (const auto& k : Settings::store().keys()) s[k] = *Settings::store().get(k);
    return s;
}
void restore(const Snapshot& s) {
    // Emptying the store first keeps a key that only the preset added from outliving the restore.
    for (const auto& k : Settings::store().keys()) Settings::store().remove(k);
    for (const auto& [k, v] : s) Settings::store().set(k, v);
}
// The keys whose values differ.
std::string differences(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end() || !app_test::sameValue(v, it->second)) out += k + " ";
    }
    // The first pass finds changed and missing keys; this one adds those that only b has. An empty
    // result means the snapshots agree.
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += k + " ";
    return out;
}

class QuickTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        Settings::cpuSpeed(50000);
        Settings::flush();
        window = QuickSettingsWindow::create();
        window->setPosition(155, 70);
        h.stage().addChild(window);
        h.advance(0.3);
    }
    void TearDown() override {
        window->removeFromParent(true);
        window.reset();
        StageFixture::TearDown();
    }
    // Scrolls the button into view and presses it.
    void press(std::size_t i) {
        auto& b = *window->buttons().at(i);
        auto& list = window->scrollList();
        // Measured within the list's content, the button's place does not depend on the current
        // scroll. Taking off 80 aims to leave it 80 units below the top of the view.
        list.setVerticalScrollPosition(b.getBounds(&list.content()).y - 80);
        h.frames(1);
        tapOn(b);
    }
    void checkHighlights(const char* when) {
        const auto& presets = QuickSettingsWindow::presets();
        for (std::size_t i = 0; i < presets.size(); ++i) {
            // A preset may have no flag function; its button is then expected to stay white.
            const bool lit = presets[i].flag && presets[i].flag();
            EXPECT_EQ(window->buttons()[i]->fontColor(), lit ? 0xFFFF00u : 0xFFFFFFu)
                << presets[i].name << " " << when;
        }
    }

    std::shared_ptr<QuickSettingsWindow> window;
};

}  // namespace

TEST_F(QuickTest, ThirteenButtonsInPairsWithTheirLabels) {
    // The twelve presets in pairs, then "Calm" alone.
    ASSERT_EQ(window->buttons().size(), 13u);
    EXPECT_EQ(window->buttons()[12]->text(), "Calm");
    const auto& presets = QuickSettingsWindow::presets();
    EXPECT_EQ(window->buttons()[2]->text(), "Small\nObjects");
    EXPECT_EQ(presets[2].name, "Small Objects");
    EXPECT_EQ(window->buttons()[11]->text(), "Fast\nDevice");
    // Compares the tops of buttons 0 and 1, 2 and 3, up to 10 and 11; the thirteenth has no
    // partner.
    for (std::size_t i = 0; i < 12; i += 2)
        EXPECT_FLOAT_EQ(window->buttons()[i]->getBounds(window.get()).y,
                        window->buttons()[i + 1]->getBounds(window.get()).y);
}

TEST_F(QuickTest, NoChangesNothingAndYesStoresThePresetOnDiskAndRelightsTheButtons) {
    const auto& presets = QuickSettingsWindow::presets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto& p = presets[i];
        SCOPED_TRACE(p.name);
        // A mixed start: some marks on, so that a preset has something to clear.
        writeAllDefaults();
        Settings::cpuSpeed(50000);
        Settings::btnLoud(true);
        Settings::btnSmall(true);
        Settings::btnSlow(true);
        Settings::flush();
        // The window was built before these marks were set, so its buttons have to catch up before
        // the press.
        for (const auto& b : window->buttons()) b->vdFunc();
        const Snapshot before = snapshot();
        // A dry run: the preset is applied directly to learn what Yes must produce, then undone so
        // that the press starts from the same store.
        p.apply();
        const Snapshot expected = snapshot();
        restore(before);
        alerts.clear();

        press(i);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, p.name);
        EXPECT_EQ(alerts[0].text, Txt::changeSettings + " to " + p.name + "?");
        EXPECT_EQ(p.name.find('\n'), std::string::npos);
        alerts[0].onClose(Txt::no);
        h.advance(0.3);
        EXPECT_EQ(differences(before, snapshot()), "") << "after No";
        checkHighlights("after No");

        press(i);
        // The list was not cleared after No, so the second press makes two alerts and its own is
        // at index 1.
        ASSERT_EQ(alerts.size(), 2u);
        alerts[1].onClose(Txt::yes);
        EXPECT_EQ(differences(expected, snapshot()), "") << "after Yes";
        h.advance(0.25);
        checkHighlights("0.2 s after Yes");

        // What was confirmed is what the next start finds.
        Settings::open(dir.path());
        EXPECT_EQ(differences(expected, snapshot()), "") << "on disk";
    }
}

TEST_F(QuickTest, HiVolumeLightsOnlyItsRowAndDefaultsLightNothing) {
    Settings::btnQuite(true);
    Settings::btnLarge(true);
    for (const auto& b : window->buttons()) b->vdFunc();
    press(5);  // "Hi Volume"
    alerts.back().onClose(Txt::yes);
    // 0.1 s falls short of the 0.2 s delay, and the further 0.15 s makes 0.25 s, just past it.
    h.advance(0.1);
    EXPECT_EQ(window->buttons()[4]->fontColor(), 0xFFFF00u) << "not re-read before 0.2 s";
    h.advance(0.15);
    EXPECT_EQ(window->buttons()[5]->fontColor(), 0xFFFF00u);
    EXPECT_EQ(window->buttons()[4]->fontColor(), 0xFFFFFFu);
    EXPECT_EQ(window->buttons()[3]->fontColor(), 0xFFFF00u) << "the size row keeps its light";

    press(1);  // "Default Settings"
    alerts.back().onClose(Txt::yes);
    h.advance(0.25);
    for (const auto& b : window->buttons()) EXPECT_EQ(b->fontColor(), 0xFFFFFFu) << b->text();
}

TEST_F(QuickTest, ShadowComesOneAndAHalfSecondsAfterTheIntro) {
    EXPECT_FALSE(window->hasWindowShadow());
    // SetUp has already advanced 0.3 s, so this reaches 1.75 s, short of the 1.8 s at which the
    // shadow is due; the next step reaches 1.9 s.
    h.advance(1.45);  // 0.2 + 1.6 after building
    EXPECT_FALSE(window->hasWindowShadow());
    h.advance(0.15);
    EXPECT_TRUE(window->hasWindowShadow());
}
