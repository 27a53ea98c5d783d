/*
 * Drives three text inputs on a harness stage and checks the text, selection, caret and focus they
 * end up with. Typed text is broadcast to the whole stage, so the focus alone decides which input
 * takes it, while taps and keys go through the harness. The focus and its order are static state
 * in FocusManager that outlives a fixture, so each test clears the order before it starts and
 * drops the focus when it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/TextInput.h"

using namespace engine;
using namespace engine::ui;
using Harness = engine::testing::Harness;

namespace {

void type(Harness& h, const std::string& text) {
    TextInputEvent e(text);
    h.stage().broadcastEvent(e);
    h.frames(1);
}

class TextInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears an order left by an earlier test, so Enter and Tab start from the default one.
        FocusManager::clearFocusOrder();
        for (int i = 0; i < 3; ++i) {
            auto t = TextInput::create(300, 60);
            t->setPosition(100, 50 + i * 100.f);
            h.stage().addChild(t);
            inputs.push_back(t);
        }
    }
    // Runs while the harness and inputs still exist, as a fixture's members are destroyed only
    // after TearDown.
    void TearDown() override { FocusManager::setFocus(nullptr); }
    // Hits the middle of box i: boxes are 300 x 60 at (100, 50 + 100i), so i = 1 taps (250, 180)
    // in a box from y 150 to 210.
    void tapOn(int i) { h.tap(250, 80 + i * 100.f); }
    Harness h;
    std::vector<TextInputPtr> inputs;
};

TEST_F(TextInputTest, TypingGoesToTheFocusedInputOnly) {
    type(h, "lost");
    EXPECT_EQ(inputs[0]->text(), "");
    tapOn(1);
    ASSERT_TRUE(inputs[1]->hasFocus());
    int changes = 0;
    // Counts one change per typed event, not per character: "Ma" and "x" make two.
    inputs[1]->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    type(h, "Ma");
    type(h, "x");
    EXPECT_EQ(inputs[1]->text(), "Max");
    EXPECT_EQ(inputs[0]->text(), "");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(inputs[1]->caretVisible());
    EXPECT_GT(inputs[1]->caretBounds().x, 40);
    // A touch elsewhere ends the editing.
    h.tap(800, 500);
    EXPECT_FALSE(inputs[1]->hasFocus());
    type(h, "!");
    EXPECT_EQ(inputs[1]->text(), "Max");
}

TEST_F(TextInputTest, BackspaceRemovesOneWholeCharacter) {
    inputs[0]->setFocus();
    type(h, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");  // a é 中 😀
    // The ten bytes are characters of 1, 2, 3 and 4 bytes, so the presses leave 6, 3, 1 and 0
    // bytes. The fifth finds nothing to remove.
    for (const char* expected : {"a\xC3\xA9\xE4\xB8\xAD", "a\xC3\xA9", "a", "", ""}) {
        h.key(true, Keys::BACKSPACE);
        EXPECT_EQ(inputs[0]->text(), expected);
    }
}

TEST_F(TextInputTest, ASelectionGoesWithTheNextEditTapOrFocusLoss) {
    // Each case: what ends the selection of "Toddler", and the text after "Ada" is typed.
    struct Case {
        const char* what;
        // Runs between selecting all and typing. An empty act leaves the selection for the typed
        // text to replace.
        std::function<void()> act;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"typing", [] {}, "Ada"},
        {"backspace", [&] { h.key(true, Keys::BACKSPACE); }, "Ada"},
        {"a tap", [&] { tapOn(0); }, "ToddlerAda"},
        {"another input", [&] { tapOn(1); tapOn(0); }, "ToddlerAda"},
        {"new text", [&] { inputs[0]->setText("Toddler"); }, "ToddlerAda"},
    };
    for (const Case& c : cases) {
        inputs[0]->setText("Toddler");
        // The tap must come before selectAll, because a tap drops the selection.
        tapOn(0);
        ASSERT_TRUE(inputs[0]->hasFocus());
        inputs[0]->selectAll();
        EXPECT_TRUE(inputs[0]->allSelected());
        EXPECT_FALSE(inputs[0]->caretVisible()) << "the selection shows instead of the caret";
        c.act();
        type(h, "Ada");
        EXPECT_EQ(inputs[0]->text(), c.after) << c.what;
        EXPECT_FALSE(inputs[0]->allSelected()) << c.what;
        EXPECT_TRUE(inputs[0]->caretVisible()) << c.what;
    }
    // Nothing to select in an empty input.
    inputs[0]->setText("");
    inputs[0]->selectAll();
    EXPECT_FALSE(inputs[0]->allSelected());
}

TEST_F(TextInputTest, KeepAtMostMaxCharsCountedInCharacters) {
    inputs[0]->setMaxChars(5);
    inputs[0]->setFocus();
    type(h, "\xC3\xA9\xC3\xA9\xC3\xA9");  // three two-byte characters
    // Only two of these three fit after the first three characters (3 + 2 = 5). The event is cut
    // at a character boundary, not refused whole.
    type(h, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(text::Utf8::length(inputs[0]->text()), 5u);
    EXPECT_EQ(inputs[0]->text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    type(h, "z");
    EXPECT_EQ(text::Utf8::length(inputs[0]->text()), 5u);
    // Lowering the limit shortens the text already there, keeping its start.
    inputs[0]->setMaxChars(2);
    EXPECT_EQ(inputs[0]->text(), "\xC3\xA9\xC3\xA9");
}

TEST_F(TextInputTest, EnterAndTabMoveTheFocusAlongTheOrder) {
    inputs[0]->setFocus();
    h.key(true, Keys::ENTER);
    EXPECT_TRUE(inputs[1]->hasFocus());
    h.key(true, Keys::TAB);
    EXPECT_TRUE(inputs[2]->hasFocus());
    h.key(true, Keys::TAB);  // Tab wraps round
    EXPECT_TRUE(inputs[0]->hasFocus());
    h.key(true, Keys::TAB, true);  // shift+Tab goes back
    EXPECT_TRUE(inputs[2]->hasFocus());
    h.key(true, Keys::ENTER);  // Enter on the last one closes the keyboard
    EXPECT_EQ(FocusManager::focus(), nullptr);

    // A given order, skipping hidden and disabled inputs.
    FocusManager::setFocusOrder({inputs[2], inputs[1], inputs[0]});
    inputs[1]->setVisible(false);
    inputs[2]->setFocus();
    h.key(true, Keys::ENTER);
    EXPECT_TRUE(inputs[0]->hasFocus());
    // Shown again, so that being disabled is the only reason left to skip it.
    inputs[1]->setVisible(true);
    inputs[1]->setEnabled(false);
    inputs[2]->setFocus();
    h.key(true, Keys::ENTER);
    EXPECT_TRUE(inputs[0]->hasFocus());
    // Back leaves editing and keeps the key from leaving the screen.
    h.key(true, Keys::BACK);
    EXPECT_EQ(FocusManager::focus(), nullptr);
}

TEST_F(TextInputTest, AnyTextTypedOrPastedStaysValidAndOnOneLine) {
    std::string big(10000, 'w');
    // The text with a nul inside passes its length, 3 + 1 + 4 = 8, since a plain C string would
    // end at the nul.
    const std::string cases[] = {
        "Cr\xC3\xA8"
        "me",
        "\xE4\xBD\xA0\xE5\xA5\xBD",
        "\xF0\x9F\x91\xB6\xF0\x9F\x8F\xBD",
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
        "\xFF\xFE\xC3\x28\xED\xA0\x80",
        "two\nlines\r\tand tab",
        std::string("nul\0byte", 8),
        big,
    };
    inputs[0]->setFocus();
    for (const auto& c : cases) {
        inputs[0]->setText("");
        type(h, c);
        const std::string& t = inputs[0]->text();
        // Sanitizing valid text changes nothing, so equality shows the input already holds valid
        // UTF-8.
        EXPECT_EQ(text::Utf8::sanitize(t), t);
        EXPECT_EQ(t.find('\n'), std::string::npos);
        EXPECT_EQ(t.find('\0'), std::string::npos);
        EXPECT_FALSE(t.empty());
        // The caret stays inside the box however long the line.
        Rect caret = inputs[0]->caretBounds();
        EXPECT_LE(caret.right(), 300);
        // Counted before Backspace changes the text. The count is unsigned, so before - 1 below
        // needs at least one character.
        std::size_t before = text::Utf8::length(t);
        h.key(true, Keys::BACKSPACE);
        EXPECT_EQ(text::Utf8::length(inputs[0]->text()), before - 1);
    }
    // Text set by code is put on one line too, with the newline turned into a space.
    inputs[0]->setText("two\nlines");
    EXPECT_EQ(inputs[0]->text(), "two lines");
}

}  // namespace
