#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class TouchEvent;
}

namespace engine::ui {

enum class ButtonState { Up, Down, Over, Disabled };

// A picture button: up, down, hover and disabled pictures, an optional label, scaling while
// pressed. A touch that ends over the button dispatches TRIGGERED (bubbling).
class PictureButton : public DisplayObjectContainer {
public:
    static constexpr std::string_view STATE_CHANGE = "stateChange";
    // How far a pressed touch may wander outside before the button lets go.
    static constexpr float kMaxDragDistance = 50;

    static std::shared_ptr<PictureButton> create(TexturePtr up, std::string label = {},
                                          TexturePtr down = nullptr, TexturePtr over = nullptr,
                                          TexturePtr disabled = nullptr);
    ~PictureButton() override;

    ButtonState state() const { return state_; }
    void setState(ButtonState s);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    std::optional<bool> controlEnabled() const override { return enabled_; }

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

    // The label, drawn centred over the picture.
    const std::string& text() const { return text_; }
    std::string displayText() const override { return text_; }
    void setText(std::string t);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    std::uint32_t fontColor() const { return fontColor_; }
    void setFontColor(std::uint32_t c);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool b);
    // The label's display object (a text field), or nullptr without a label.
    DisplayObject* labelObject() const { return label_.get(); }

    // The picture currently shown.
    Image& image() const { return *image_; }
    void readjustSize();

    // Makes the label object for a button: a text field unless a program installs another.
    using LabelFactory = std::shared_ptr<DisplayObject> (*)(const PictureButton& button, float width,
                                                            float height);
    static void setLabelFactory(LabelFactory f) { labelFactory_ = f; }

protected:
    PictureButton(TexturePtr up, std::string label, TexturePtr down, TexturePtr over, TexturePtr disabled);
    // Builds the picture, the label and the touch handling; a derived class's factory calls it
    // once the object is owned by a shared_ptr.
    void setUp();

private:
    void onTouch(TouchEvent& e);
    void refresh();
    void rebuildLabel();

    TexturePtr up_, down_, over_, disabled_;
    std::shared_ptr<Sprite> contents_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<DisplayObject> label_;
    ButtonState state_ = ButtonState::Up;
    bool enabled_ = true;
    float scaleWhenDown_ = 0.9f, scaleWhenOver_ = 1, alphaWhenDown_ = 1, alphaWhenDisabled_ = 0.5f;
    std::string text_, fontName_ = "Verdana";
    float fontSize_ = 12;
    std::uint32_t fontColor_ = 0x000000;
    bool fontBold_ = false;
    static LabelFactory labelFactory_;
};

using PictureButtonPtr = std::shared_ptr<PictureButton>;

}  // namespace engine::ui
