/*
 * Drives the user-details screen with injected taps, keys, text and clock time, then compares what
 * the controls show with what Settings holds. Stored values are set before the screen opens,
 * because its controls take their starting state from the store. The fixture keeps one scene at a
 * time on a test stage, and time-based behaviour is pinned by checking just before and just after
 * the moment it is due. A table test of the character counter comes first, since the stored length
 * of a name depends on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "Txt.h"
#include "engine/core/Event.h"
#include "engine/filters/LineGlitchFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/PickerList.h"
#include "engine/ui/TextInput.h"
#include "guardian/UserScene.h"
#include "shell/PopUpTV.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "utils/Characters.h"
#include "widgets/GuideHand.h"
#include "widgets/VDButton.h"

using scenes::UserScene;

namespace {

class UserSceneTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Baseline for the tests: no forced introduction, opening glitch on. A test that wants
        // something else changes it before it opens the scene.
        Settings::showFirstTimePopups = false;
        Settings::hasIntroFilters(true);
    }
    void TearDown() override {
        // The scene leaves the stage while the base fixture is still up. The null check covers a
        // test that has already dropped the scene itself.
        if (scene) scene->removeFromParent(true);
        scene.reset();
        Settings::showFirstTimePopups = false;
        StageFixture::TearDown();
    }
    // The previous scene is removed first, so two never share the stage. References obtained from
    // it, controls included, must not be used after the next call.
    UserScene& open() {
        if (scene) scene->removeFromParent(true);
        scene = UserScene::create();
        h.stage().addChild(scene);
        return *scene;
    }
    // A later visit: no introduction in the way.
    UserScene& openLater() {
        // Nothing is special about 4: any earlier visit keeps the introduction away while
        // showFirstTimePopups is false. Opening then raises the stored count to 5.
        Settings::userInfoCount(4);
        return open();
    }
    void typeText(const std::string& text) {
        // A frame runs after the text so that the input has had its turn before the caller reads
        // Settings.
        h.injectText(text);
        h.frames(1);
    }
    // Taps 20 units inside the right or left edge at half height. A stepper spanning x 100 to 300
    // is tapped at 280 for plus and at 120 for minus.
    void press(engine::ui::NumericStepper& s, bool plus) {
        auto b = s.getBounds(&h.stage());
        h.tap(plus ? b.right() - 20 : b.x + 20, b.y + b.height / 2);
    }
    // Hands of the screen itself (a pop-up has its own at its close button).
    int hands() {
        // Looks at direct children and goes no deeper, which is what keeps a pop-up's own hand out
        // of the total.
        int n = 0;
        for (const auto& c : scene->children()) n += dynamic_cast<sprites::GuideHand*>(c.get()) ? 1 : 0;
        return n;
    }
    template <class T>
    static int count(engine::DisplayObject& from) {
        // The starting object counts too, then the walk descends through its containers. The
        // dynamic_cast also accepts types derived from T.
        int n = dynamic_cast<T*>(&from) ? 1 : 0;
        if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&from))
            for (const auto& child : c->children()) n += count<T>(*child);
        return n;
    }

    // Null until open() runs. It shares ownership, so the scene outlives its removal from the
    // stage until this pointer is reset.
    std::shared_ptr<UserScene> scene;
};

}  // namespace

// The strings are raw UTF-8, so bytes, code points and visible characters differ. "Zoe" with a
// combining mark plus "y" is five code points but four characters, and a cut must never separate a
// mark from its letter.
TEST(Characters, CountsWhatAReaderSeesAsOneCharacter) {
    struct Case {
        std::string text;
        std::size_t count;
        // Expected result of first(text, 2); where the count is 2 this is the whole text.
        std::string firstTwo;
    };
    const std::array<Case, 7> cases{{
        {"Anna", 4, "An"},
        {"Zoe\xCC\x88y", 4, "Zo"},                   // e + combining diaeresis
        {"e\xCC\x81mile", 5, "e\xCC\x81m"},          // the accent stays with its letter
        {"\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF", 2,  // "pri" in Devanagari: the
         "\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF"},     // virama joins, the vowel sign too
        {"\xE5\xA4\xA7\xE5\x92\x8C", 2, "\xE5\xA4\xA7\xE5\x92\x8C"},  // two CJK ideographs
        // a family emoji: man, ZWJ, woman, ZWJ, girl
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7!", 2,
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7!"},
        // two flags, each two regional indicators
        {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2,
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(utils::Characters::count(c.text), c.count) << c.text;
        EXPECT_EQ(utils::Characters::first(c.text, 2), c.firstTwo) << c.text;
        // Asking for more characters than there are returns the text unchanged, and asking for
        // none returns an empty string.
        EXPECT_EQ(utils::Characters::first(c.text, 100), c.text);
        EXPECT_EQ(utils::Characters::first(c.text, 0), "");
    }
}

// The limit applies to what is stored, not to what the field holds during typing. It counts
// visible characters, so the accented letter takes one place although it is two code points.
TEST_F(UserSceneTest, TypedNamesAreStoredAsTypedUpToThirtyNineCharacters) {
    auto& s = openLater();
    h.advance(0.5);
    auto& guardian = s.nameInput(UserScene::Guardian);
    tapOn(guardian);
    ASSERT_TRUE(guardian.hasFocus());
    // As many presses as the name has letters, so the field ends up empty whether the tap selected
    // the text or put the caret at its end.
    for (int i = 0; i < 8; ++i) h.key(true, engine::Keys::BACKSPACE);  // "Guardian"
    EXPECT_EQ(Settings::parentName(), "");
    // 38 letters, then an accented letter made of two code points, then more.
    const std::string first38(38, 'm');
    // Sent one code point at a time, so the accent arrives after its "e" has already filled place
    // 39. It must still join that letter; "lacroix" would take places 40 to 46 and stays out of
    // the store.
    const std::string name = first38 + "e\xCC\x81" + "lacroix";
    for (char32_t c : engine::text::Utf8::decode(name)) {
        std::string one;
        engine::text::Utf8::append(one, c);
        typeText(one);
    }
    EXPECT_EQ(guardian.text(), name) << "the input keeps all that was typed";
    EXPECT_EQ(Settings::parentName(), first38 + "e\xCC\x81");

    // The keyboard's next action leads on to the child's name.
    h.key(true, engine::Keys::ENTER);
    auto& child = s.nameInput(UserScene::Child);
    ASSERT_TRUE(child.hasFocus());
    for (int i = 0; i < 7; ++i) h.key(true, engine::Keys::BACKSPACE);  // "Toddler"
    typeText("L");
    typeText("i");
    EXPECT_EQ(Settings::totName(), "Li");
    // Editing the child's name must leave the guardian's stored name alone.
    EXPECT_EQ(Settings::parentName(), first38 + "e\xCC\x81");

    // Next: the child's age, which takes typed digits too.
    h.key(true, engine::Keys::ENTER);
    auto* months = s.ageStepper(UserScene::Child).textInput();
    ASSERT_NE(months, nullptr);
    ASSERT_TRUE(months->hasFocus());
    // Two presses clear an age of up to two digits; a digit left behind would mix with the 24
    // typed next.
    h.key(true, engine::Keys::BACKSPACE);
    h.key(true, engine::Keys::BACKSPACE);
    typeText("2");
    typeText("4");
    EXPECT_EQ(Settings::totAgeInMonths(), 24);
    h.key(true, engine::Keys::ENTER);
    EXPECT_EQ(engine::ui::FocusManager::focus(), nullptr) << "the last in the order lets go";

    // Next visit: the input shows what was kept.
    auto& again = openLater();
    // The earlier references belonged to the scene just replaced, so the fields are fetched again.
    // The guardian's field now lacks "lacroix", because it was filled from the store.
    EXPECT_EQ(again.nameInput(UserScene::Guardian).text(), first38 + "e\xCC\x81");
    EXPECT_EQ(again.nameInput(UserScene::Child).text(), "Li");
}

TEST_F(UserSceneTest, TypingOverADefaultNameReplacesItAndATypedNameIsKept) {
    auto& s = openLater();
    h.advance(0.5);
    struct Case {
        UserScene::Who who;
        // Reads the setting that belongs to who. It is a function so that each check sees the
        // current value instead of one copied when the table was built.
        std::function<std::string()> stored;
    };
    for (const Case& c : {Case{UserScene::Child, [] { return Settings::totName(); }},
                          Case{UserScene::Guardian, [] { return Settings::parentName(); }}}) {
        auto& input = s.nameInput(c.who);
        // The default: the first tap selects it all, and typing replaces it.
        tapOn(input);
        ASSERT_TRUE(input.hasFocus());
        typeText("A");
        typeText("da");
        // The second piece of text follows without another tap, so it must be added to the "A" and
        // not replace it.
        EXPECT_EQ(c.stored(), "Ada");
        // A name the parent typed: a tap puts the caret at its end, typing goes on from there.
        tapOn(input);
        // This tap has no Escape before it, while the later one has. Both must leave the text
        // unselected: "Ada" becomes "Adam", then "Adams".
        typeText("m");
        EXPECT_EQ(c.stored(), "Adam");
        h.key(true, engine::Keys::ESCAPE);
        tapOn(input);
        typeText("s");
        EXPECT_EQ(c.stored(), "Adams") << "once typed, a name is no longer taken for the default";
        h.key(true, engine::Keys::ESCAPE);
    }
}

TEST_F(UserSceneTest, AgeSteppersStayWithinNoughtAndOneHundredAndThirty) {
    struct Case {
        UserScene::Who who;
        double stored;
        bool plus;
        // Three presses can go past a limit: 128 steps to 129, then 130, and the third press
        // changes nothing. In the same way 1 goes down to 0 and stays there.
        double after;  // after three presses
    };
    const std::array<Case, 4> cases{{{UserScene::Guardian, 129, true, 130},
                                     {UserScene::Guardian, 1, false, 0},
                                     {UserScene::Child, 0, false, 0},
                                     {UserScene::Child, 128, true, 130}}};
    for (const Case& c : cases) {
        // Both ages get the row's number, though the row presses and checks one stepper. This must
        // precede openLater(), as the steppers take their values when the scene is built.
        Settings::parentAge(c.stored);
        Settings::totAgeInMonths(c.stored);
        auto& s = openLater();
        h.advance(0.3);
        for (int i = 0; i < 3; ++i) press(s.ageStepper(c.who), c.plus);
        const double stored =
            c.who == UserScene::Guardian ? Settings::parentAge() : Settings::totAgeInMonths();
        EXPECT_EQ(stored, c.after) << c.stored;
        EXPECT_EQ(s.ageStepper(c.who).value(), c.after);
    }
}

TEST_F(UserSceneTest, StoredValuesOutsideTheControlsShowSafelyAndStayUntilChanged) {
    // Writing by key lets in values the controls cannot represent: indices outside the lists, and
    // text where a number is used.
    Settings::store().setNumber(KEY(parentGender), 5);
    Settings::store().setNumber(KEY(totFavGame), -1);
    Settings::store().setText(KEY(totGender), "Female");
    Settings::parentAge(200);
    Settings::totAgeInMonths(-4);
    auto& s = openLater();
    h.advance(0.5);
    EXPECT_EQ(s.genderPicker(UserScene::Guardian).selectedIndex(), -1);
    EXPECT_EQ(s.genderPicker(UserScene::Guardian).displayText(), Txt::selectAnItem);
    EXPECT_EQ(s.favoritePicker(UserScene::Child).displayText(), Txt::selectAnItem);
    EXPECT_EQ(s.genderPicker(UserScene::Child).displayText(), Txt::selectAnItem);
    // This setting was not touched, so its picker has a real selection, unlike the three that fall
    // back to the prompt.
    EXPECT_EQ(s.favoritePicker(UserScene::Guardian).selectedItem(), "Pick One");
    // The steppers show the nearest limit, 130 for 200 and 0 for -4, while the checks below find
    // the stored numbers unchanged.
    EXPECT_EQ(s.ageStepper(UserScene::Guardian).value(), 130);
    EXPECT_EQ(s.ageStepper(UserScene::Child).value(), 0);
    // Showing wrote nothing back.
    EXPECT_TRUE(app_test::sameValue(Settings::store().get(KEY(parentGender)), 5.0));
    EXPECT_TRUE(app_test::sameValue(Settings::store().get(KEY(totGender)), std::string("Female")));
    EXPECT_EQ(Settings::parentAge(), 200);
    EXPECT_EQ(Settings::totAgeInMonths(), -4);

    // A choice from the list is what gets stored.
    auto& picker = s.genderPicker(UserScene::Guardian);
    tapOn(picker);
    ASSERT_TRUE(picker.isOpen());
    // Rows count from zero and the index itself is stored, so the second row gives 1.
    tapOn(*picker.listRows().at(1));
    EXPECT_EQ(Settings::parentGender(), 1);
    // The step starts from the 130 on show, not from the stored 200, hence 129.
    press(s.ageStepper(UserScene::Guardian), false);
    EXPECT_EQ(Settings::parentAge(), 129);
}

// Two independent causes are covered: a count of 0 with the flag off, and the flag on with a count
// of 6.
TEST_F(UserSceneTest, IntroductionOnlyOnTheFirstVisitOrWhileFirstTimePopUpsAreOn) {
    struct Case {
        double countBefore;
        bool firstTimePopups;
        bool popUp;
    };
    for (Case c : std::array<Case, 4>{{{0, false, true}, {1, false, false}, {6, false, false},
                                      {6, true, true}}}) {
        Settings::userInfoCount(c.countBefore);
        Settings::showFirstTimePopups = c.firstTimePopups;
        auto& s = open();
        // The visit is counted during opening, before any time passes. The pop-up comes later,
        // between 0.1 and 0.25 s.
        EXPECT_EQ(Settings::userInfoCount(), c.countBefore + 1);
        h.advance(0.1);
        EXPECT_EQ(s.popUp(), nullptr);
        h.advance(0.15);
        EXPECT_EQ(s.popUp() != nullptr, c.popUp) << c.countBefore;
        if (c.popUp) {
            EXPECT_EQ(s.popUp()->titleField().text(), Txt::userInfoTitle);
        }
    }
}

TEST_F(UserSceneTest, OpeningGlitchSettlesWithAirOutThenStarsAndAHandAtTheSettings) {
    // An unusual volume, so that the sound check below proves the menu volume was used.
    Settings::volumeMenu(0.3);
    auto& s = openLater();
    ASSERT_NE(s.glitch(), nullptr);
    EXPECT_EQ(s.filter().get(), s.glitch());
    EXPECT_FLOAT_EQ(s.glitch()->distance(), 0.1f);
    ASSERT_NE(s.stars(), nullptr);
    EXPECT_FALSE(s.stars()->isEmitting());
    h.advance(0.15);
    // Together with the next check this places the sound between 0.15 and 0.25 s after opening.
    EXPECT_EQ(played("AirOut"), 0);
    h.advance(0.1);
    ASSERT_EQ(played("AirOut"), 1);
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.3);
    h.advance(1.0);
    EXPECT_EQ(s.filter(), nullptr) << "settled";
    EXPECT_TRUE(s.stars()->isEmitting());
    h.advance(8.8);  // 10.05 s
    EXPECT_EQ(s.settingsHint(), nullptr);
    h.advance(0.25);  // 10.3 s
    ASSERT_NE(s.settingsHint(), nullptr);
    EXPECT_EQ(s.settingsHint()->direction(), sprites::GuideHand::LEFT);
    // The hand stands on the left of the button it points out, so its box must begin further left.
    EXPECT_LT(s.settingsHint()->getBounds(&h.stage()).x,
              s.settingsButton().getBounds(&h.stage()).x);
}

TEST_F(UserSceneTest, WithoutIntroEffectsTheStarsStartAtOnceAndTheHandStillComes) {
    Settings::hasIntroFilters(false);
    auto& s = openLater();
    EXPECT_EQ(s.glitch(), nullptr);
    EXPECT_EQ(s.filter(), nullptr);
    ASSERT_NE(s.stars(), nullptr);
    EXPECT_TRUE(s.stars()->isEmitting());
    // The hand is due between 10.1 and 10.3 s, in line with the run that has the glitch: its delay
    // does not depend on the effect.
    h.advance(10.1);
    EXPECT_EQ(played("AirOut"), 0);
    EXPECT_EQ(s.settingsHint(), nullptr);
    h.advance(0.2);
    EXPECT_NE(s.settingsHint(), nullptr);
}

TEST_F(UserSceneTest, ReplayedIntroductionLeavesOneHandAtTheSettingsButton) {
    auto& s = openLater();
    h.advance(10.5);
    ASSERT_EQ(hands(), 1);
    tapOn(s.infoButton());
    h.advance(0.1);
    ASSERT_NE(s.popUp(), nullptr);
    EXPECT_EQ(hands(), 0) << "the old hand goes with the new introduction";
    tapOn(s.infoButton());  // pressed again while it is open: still one introduction
    h.advance(3);
    // Searched from the stage down, so a second pop-up is found wherever it was attached.
    EXPECT_EQ(count<scenes::components::PopUpTV>(h.stage()), 1);
    s.popUp()->close();
    h.advance(10.5);
    EXPECT_EQ(hands(), 1);
    // A third opening, closed before its hand is due, leaves no second hand behind either.
    tapOn(s.infoButton());
    h.advance(3);
    s.popUp()->close();
    // Seven seconds after the third opening its hand is still pending. The waits that follow are
    // long enough for a leftover timer to fire and add a second hand.
    h.advance(4);
    tapOn(s.infoButton());
    h.advance(3);
    s.popUp()->close();
    h.advance(11);
    EXPECT_EQ(hands(), 1);
}

TEST_F(UserSceneTest, LeavingWritesTheStoreToDisk) {
    auto& s = openLater();
    h.advance(0.3);
    press(s.ageStepper(UserScene::Child), true);
    // Taken from memory before the scene goes. Settings is then reopened from the directory, so a
    // match shows that leaving saved the value.
    const double months = Settings::totAgeInMonths();
    scene->removeFromParent(true);
    scene.reset();
    Settings::open(dir.path());  // what the next start reads
    EXPECT_EQ(Settings::totAgeInMonths(), months);
}
