/*
 * Edits a single line at its end only: there is no caret index, just text_, a flag for "all of it
 * selected" and an optional length limit. Focus arrives through focusChanged(), which swaps the
 * skin, starts or stops SDL's text input and watches the stage for touches elsewhere. Typed text
 * and keys reach insertText() and onKey() as events. Each edit changes text_ first, has refresh()
 * rebuild the fields, caret and selection from it, and dispatches CHANGE last, so listeners see a
 * finished control.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FocusManager.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr float kPadX = 16, kPadTop = 10;
constexpr float kBlink = 0.53f;

// One line of printable text: breaks become spaces, other control characters go.
std::u32string clean(const std::string& in) {
    std::u32string out;
    for (char32_t c : text::Utf8::decode(in)) {
        // Must come before the filter below, which would drop these three as control characters
        // and join the words around them. "a\r\nb" becomes "a", two spaces, "b".
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
        out.push_back(c);
    }
    return out;
}
}  // namespace

std::shared_ptr<TextInput> TextInput::create(float width, float height) {
    auto t = std::shared_ptr<TextInput>(new TextInput(width, height));
    Theme& th = t->theme();
    t->skin_ = th.makeSkin(Skin::Input, width, height);
    t->clip_ = Sprite::create();
    t->clip_->setTouchable(false);
    // Far wider than the control, so long text stays on one line and can slide left; clip_ cuts it
    // to the visible part.
    t->field_ = text::TextField::create(4000, height, "", th.fontName, th.fontSize, th.textColor);
    t->promptField_ =
        text::TextField::create(4000, height, "", th.fontName, th.fontSize, th.promptColor);
    for (auto& f : {t->field_, t->promptField_}) {
        f->setMarkup(false);
        f->setWordWrap(false);
        f->setHAlign(text::HAlign::Left);
        f->setVAlign(text::VAlign::Top);
        t->clip_->addChild(f);
    }
    t->selection_ = Quad::create(1, th.fontSize * 1.2f, th.selectionColor);
    t->selection_->setVisible(false);
    // Index 0 puts the highlight behind the text, while the caret, added last, lies over it.
    t->clip_->addChildAt(t->selection_, 0);
    t->caret_ = Quad::create(3, th.fontSize * 1.2f, th.caretColor);
    t->caret_->setVisible(false);
    t->clip_->addChild(t->caret_);
    t->addChild(t->skin_);
    t->addChild(t->clip_);
    t->layoutControl();
    FocusManager::registerInput(t);
    // The listeners belong to the input itself: a shared_ptr captured in them would be a cycle and
    // keep it alive for good.
    TextInput* raw = t.get();
    t->onTouch([raw](TouchEvent& e) {
        if (!raw->enabled()) return;
        const Touch* touch = e.getTouch(raw);
        if (!touch) return;
        if (touch->phase == TouchPhase::Began) raw->pressed_ = true;
        // Focus is taken on release, and only if the press began here.
        if (touch->phase == TouchPhase::Ended && raw->pressed_) {
            raw->pressed_ = false;
            if (raw->focused_ && raw->selected_) {
                raw->selected_ = false;
                raw->refresh();
            }
            raw->setFocus();
        }
    });
    t->addEventListener(TextInputEvent::TEXT_INPUT, [raw](Event& e) {
        if (raw->focused_ && raw->enabled())
            raw->insertText(static_cast<TextInputEvent&>(e).text());
    });
    t->addEventListener(Event::KEY_DOWN,
                        [raw](Event& e) { raw->onKey(static_cast<KeyboardEvent&>(e)); });
    t->addEventListener(Event::ENTER_FRAME, [raw](Event& e) {
        if (!raw->focused_ || raw->selected_) return;
        raw->blink_ += static_cast<float>(static_cast<EnterFrameEvent&>(e).passedTime());
        if (raw->blink_ >= kBlink) {
            raw->blink_ = 0;
            raw->caret_->setVisible(!raw->caret_->visible());
        }
    });
    t->addEventListener(Event::REMOVED_FROM_STAGE, [raw](Event&) { raw->clearFocus(); });
    return t;
}

void TextInput::setText(std::string text) {
    std::u32string cps = clean(text);
    // Cut as code points, before encoding, so a multi-byte character is never split.
    if (maxChars_ > 0 && cps.size() > maxChars_) cps.resize(maxChars_);
    std::string utf8 = text::Utf8::encode(cps);
    // The selection goes even when the text turns out equal and the method returns without CHANGE.
    if (selected_) {
        selected_ = false;
        refresh();
    }
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    refresh();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::insertText(const std::string& text) {
    std::u32string add = clean(text);
    if (selected_) {
        // Typing over a selection replaces it.
        if (add.empty()) return;
        // Neither return below can follow this and leave the view stale: the text now counts 0
        // characters, so at least one of the new ones fits.
        selected_ = false;
        text_.clear();
    }
    if (maxChars_ > 0) {
        std::size_t have = text::Utf8::length(text_);
        if (have >= maxChars_) return;
        // With a limit of 5, "abc" plus "xyz" has room for 2 and becomes "abcxy".
        if (add.size() > maxChars_ - have) add.resize(maxChars_ - have);
    }
    if (add.empty()) return;
    text_ += text::Utf8::encode(add);
    refresh();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::deleteBackward() {
    if (text_.empty()) return;
    if (selected_) {
        selected_ = false;
        text_.clear();
    } else {
        text::Utf8::popBack(text_);
    }
    refresh();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::setMaxChars(std::size_t n) {
    maxChars_ = n;
    // setText() takes its argument by value, so handing it text_ is a copy; it cuts to the new
    // limit and dispatches CHANGE.
    if (n > 0 && text::Utf8::length(text_) > n) setText(text_);
}

void TextInput::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    refresh();
}

void TextInput::selectAll() {
    if (text_.empty() || selected_) return;
    selected_ = true;
    refresh();
}

bool TextInput::hasFocus() const {
    return FocusManager::focus() == this;
}
void TextInput::setFocus() {
    if (enabled() && !isDisposed()) FocusManager::setFocus(this);
}
void TextInput::clearFocus() {
    if (hasFocus()) FocusManager::setFocus(nullptr);
}

void TextInput::focusChanged(bool focused) {
    focused_ = focused;
    if (!focused) selected_ = false;
    const auto& pic = theme().skin(focused ? Skin::InputFocused : Skin::Input);
    skin_->setTexture(pic.texture, pic.grid);
    blink_ = 0;
    caret_->setVisible(focused);
    if (focused) {
        SDL_StartTextInput();
        // A touch that begins anywhere else takes the focus away.
        if (Stage* st = stage()) {
            stageRef_ = st->self();
            // This listener lives on the stage, which may outlast the input, hence a weak
            // reference instead of the raw pointer used in create().
            std::weak_ptr<TextInput> weak = weakSelf<TextInput>();
            stageListener_ = st->addEventListener(Event::TOUCH, [weak](Event& ev) {
                auto self = weak.lock();
                if (!self || !self->focused_) return;
                for (const Touch& t : static_cast<TouchEvent&>(ev).touches())
                    if (t.phase == TouchPhase::Began && !t.isTouching(self.get())) {
                        if (FocusManager::focus() == self.get()) self->clearFocus();
                        return;
                    }
            });
        }
        dispatchEventWith(FOCUS_IN);
    } else {
        if (auto st = stageRef_.lock()) st->removeEventListener(Event::TOUCH, stageListener_);
        stageRef_.reset();
        // Text input stays on while another control holds the focus, so moving between fields need
        // not close the keyboard.
        if (!FocusManager::focus()) SDL_StopTextInput();
        dispatchEventWith(FOCUS_OUT);
    }
    refresh();
}

void TextInput::onKey(KeyboardEvent& e) {
    if (!focused_ || !enabled()) return;
    switch (e.keyCode()) {
        case Keys::BACKSPACE:
            deleteBackward();
            break;
        case Keys::ENTER:
            // Dispatched before the focus moves on, so listeners still find this input focused.
            dispatchEventWith(ENTER);
            FocusManager::focusNext(false);
            break;
        case Keys::TAB:
            if (e.shiftKey())
                FocusManager::focusPrevious();
            else
                FocusManager::focusNext(true);
            break;
        case Keys::BACK:
        case Keys::ESCAPE:
            // Back leaves editing instead of the screen.
            e.preventDefault();
            clearFocus();
            break;
        default:
            return;
    }
    // Only handled keys get here; the others returned above and travel on to further listeners.
    e.stopPropagation();
}

Rect TextInput::caretBounds() const {
    return caret_->getBounds(this);
}

// Derives everything visible from text_, prompt_, focused_ and selected_, so it has to follow a
// change to any of them. The prompt shows only while the text is empty and the input has no focus.
void TextInput::refresh() {
    if (!field_) return;
    field_->setText(text_);
    promptField_->setText(text_.empty() && !focused_ ? prompt_ : "");
    const auto& r = field_->layoutResult();
    float lineH = r.lineHeight > 0 ? r.lineHeight : theme().fontSize * 1.2f;
    float caretX = text_.empty() ? 0 : r.end.x;
    caret_->setQuadSize(3, lineH);
    // Keep the caret in view: long text slides left.
    float visible = std::max(1.f, controlWidth() - 2 * kPadX);
    // At width 300 the visible part is 268. Text ending at 300 gives a shift of 268 - 300 - 4 =
    // -36, and the caret, 3 wide, then covers 265 to 268, flush with the right edge.
    float shift = caretX + 4 > visible ? visible - caretX - 4 : 0;
    field_->setX(shift);
    caret_->setPosition(shift + caretX + 1, r.end.y);
    blink_ = 0;
    caret_->setVisible(focused_ && !selected_);
    selection_->setVisible(focused_ && selected_);
    if (selected_) {
        selection_->setQuadSize(std::max(1.f, caretX + 2), lineH);
        selection_->setPosition(shift - 1, r.end.y);
    }
}

void TextInput::layoutControl() {
    // Nothing to place until create() has made the parts; it calls this itself once they exist.
    if (!skin_) return;
    float w = controlWidth(), h = controlHeight();
    skin_->setSize(w, h);
    clip_->setPosition(kPadX, kPadTop);
    clip_->setClipRect(
        Rect{-2, -2, std::max(1.f, w - 2 * kPadX + 4), std::max(1.f, h - kPadTop - 4)});
    field_->setHeight(h);
    promptField_->setHeight(h);
    refresh();
}

void TextInput::dispose() {
    // Giving up the focus runs focusChanged(false) while the parts still exist. The removal below
    // then finds stageRef_ already reset and does nothing.
    if (hasFocus()) FocusManager::setFocus(nullptr);
    if (auto st = stageRef_.lock()) st->removeEventListener(Event::TOUCH, stageListener_);
    stageRef_.reset();
    Control::dispose();
}

}  // namespace engine::ui
