/*
 * Builds a text field from loose font settings and, where there is real help text, listens for
 * touches on it. A touch that begins on the field opens a callout holding a label with that text.
 * The text is read at the moment of the touch, not when the listener is added.
 */
#include "widgets/VDTextField.h"

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/Callout.h"
#include "engine/ui/Label.h"

namespace sprites {

namespace {
constexpr float kHelpWidth = 300;
}  // namespace

std::shared_ptr<VDTextField> VDTextField::create(float width, float height, std::string text,
                                                 std::string helpText, std::string fontName,
                                                 float fontSize, std::uint32_t color, bool bold) {
    engine::text::TextFormat format;
    format.font = std::move(fontName);
    format.size = fontSize;
    format.color = color;
    format.bold = bold;
    auto field = std::shared_ptr<VDTextField>(
        new VDTextField(width, height, std::move(text), std::move(format)));
    field->helpText_ = std::move(helpText);
    // Help texts of a single character were never meant as help.
    if (field->helpText_.size() > 1) {
        // The field owns this listener, so a shared pointer held here would keep the field alive
        // for good; the weak one lets it go.
        std::weak_ptr<VDTextField> weak = field;
        field->addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
            if (auto me = weak.lock()) me->onTouch(static_cast<engine::TouchEvent&>(e));
        });
    }
    return field;
}

VDTextField::VDTextField(float width, float height, std::string text,
                         engine::text::TextFormat format)
    : engine::text::TextField(width, height, std::move(text), std::move(format)) {}

// The length is checked again because setHelpText may have shortened the text since creation. Only
// the start of a touch counts, so moving or lifting the finger opens nothing more.
void VDTextField::onTouch(engine::TouchEvent& event) {
    const engine::Touch* touch = event.getTouch(this, engine::TouchPhase::Began);
    if (!touch || helpText_.size() <= 1) return;
    // The callout ignores the touch that opens it, so it can open here.
    engine::DisplayObject& at = touch->target() ? *touch->target() : *this;
    engine::ui::Callout::show(engine::ui::Label::create(helpText_, kHelpWidth), at);
}

}  // namespace sprites
