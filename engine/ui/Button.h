#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

enum class ButtonState { Up, Down, Over, Disabled };

// The one push button. Its face is either the theme's skin with a label (`create`: `Forward`
// has an arrow-shaped right end; the button is as wide as its label needs) or pictures
// (`withPictures`: up, down, hover and disabled pictures and an optional label over them,
// shrinking while pressed; a picture button takes the size of its pictures and scales like
// any display object). A touch that begins on it and ends over it dispatches TRIGGERED
// (bubbling); every change of state dispatches STATE_CHANGE.
class Button : public Control {
  public:
    enum class Style { Plain, Forward };
    static constexpr std::string_view STATE_CHANGE = "stateChange";
    // How far a pressed touch may wander outside a picture button before it lets go (a skinned
    // one lets go at 40).
    static constexpr float kMaxDragDistance = 50;

    static std::shared_ptr<Button> create(std::string label, Style style = Style::Plain);
    static std::shared_ptr<Button> withPictures(TexturePtr up, std::string label = {},
                                                TexturePtr down = nullptr, TexturePtr over = nullptr,
                                                TexturePtr disabled = nullptr);
    ~Button() override;

    bool hasPictures() const { return image_ != nullptr; }
    ButtonState state() const { return state_; }
    void setState(ButtonState s);
    bool isPressed() const { return state_ == ButtonState::Down; }
    Style style() const { return style_; }

    // The label: drawn in the theme's font on a skin, centred over the pictures otherwise.
    const std::string& text() const { return text_; }
    const std::string& label() const { return text_; }
    void setText(std::string t);
    void setLabel(std::string t) { setText(std::move(t)); }
    std::string displayText() const override;
    // The skin's label field (a skinned button only).
    text::TextField& labelField() const { return *labelField_; }

    // --- a picture button's pictures and label ---
    void setUpState(TexturePtr t);
    void setDownState(TexturePtr t);
    void setOverState(TexturePtr t);
    void setDisabledState(TexturePtr t);
    const TexturePtr& upState() const { return up_; }
    const TexturePtr& downState() const { return down_; }

    float scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(float s) { scaleWhenDown_ = s; refresh(); }
    float scaleWhenOver() const { return scaleWhenOver_; }
    void setScaleWhenOver(float s) { scaleWhenOver_ = s; refresh(); }
    float alphaWhenDown() const { return alphaWhenDown_; }
    void setAlphaWhenDown(float a) { alphaWhenDown_ = a; refresh(); }
    float alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(float a) { alphaWhenDisabled_ = a; refresh(); }

    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    std::uint32_t fontColor() const { return fontColor_; }
    void setFontColor(std::uint32_t c);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool b);
    // How far the label keeps from the picture's left and right edges (a picture's rim).
    float labelMargin() const { return labelMargin_; }
    void setLabelMargin(float m);
    // The label's display object over the pictures, or nullptr without a label.
    DisplayObject* labelObject() const { return label_.get(); }

    // The picture currently shown (a picture button only).
    Image& image() const { return *image_; }
    void readjustSize();

    // Makes the label object over the pictures: a text field unless a program installs another.
    using LabelFactory = std::shared_ptr<DisplayObject> (*)(const Button& button, float width,
                                                            float height);
    static void setLabelFactory(LabelFactory f) { labelFactory_ = f; }

    // A picture button measures, hits and sizes by what it shows; a skinned one by its box.
    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void setWidth(float w) override;
    void setHeight(float h) override;

  protected:
    // A picture button; a derived class's factory calls setUp() once the object is owned.
    Button(TexturePtr up, std::string label, TexturePtr down, TexturePtr over, TexturePtr disabled);
    explicit Button(Style style);
    void setUp();
    void layoutControl() override;
    void showEnabled(bool enabled) override;

  private:
    void handle(TouchEvent& e);
    void refresh();
    void rebuildLabel();
    void layoutSkin();
    void fitLabel();

    Style style_ = Style::Plain;
    ButtonState state_ = ButtonState::Up;
    std::string text_;
    std::shared_ptr<Sprite> contents_;
    // The skin's parts.
    Scale9ImagePtr skin_;
    text::TextFieldPtr labelField_;
    // The pictures' parts.
    TexturePtr up_, down_, over_, disabled_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<DisplayObject> label_;
    float scaleWhenDown_ = 0.9f, scaleWhenOver_ = 1, alphaWhenDown_ = 1, alphaWhenDisabled_ = 0.5f;
    std::string fontName_ = "Verdana";
    float fontSize_ = 12;
    std::uint32_t fontColor_ = 0x000000;
    bool fontBold_ = false;
    static LabelFactory labelFactory_;
    float labelMargin_ = 0;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine::ui
