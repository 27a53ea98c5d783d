#pragma once
#include <memory>
#include <string>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"
#include "widgets/VDImage.h"

namespace sprites {

// A speech bubble with a short text that bobs gently up and down; touching it hides it.
class BubbleNote : public engine::Sprite {
  public:
    static constexpr float TWIDTH = 300;
    static constexpr float THEIGHT = 300;

    static std::shared_ptr<BubbleNote> create(std::string text = {}, bool pointLeft = false);

    // Showing starts the bobbing about the current height; hiding stops it.
    void setVisible(bool visible);
    // Mirrors the bubble picture so that its tail points the other way.
    void pointLeft();

    // The note measures as its picture, whatever the text box covers.
    engine::Rect getBounds(const engine::DisplayObject* targetSpace) const override;

    const std::string& text() const { return text_; }
    float restingHeight() const { return restY_; }
    bool isBobbing() const { return bobListener_ != 0; }
    const VDImage& picture() const { return *picture_; }
    const engine::text::TextField& textField() const { return *field_; }

  protected:
    BubbleNote() = default;

  private:
    void init(std::string text, bool pointLeft);
    void startBobbing();
    void stopBobbing();

    std::shared_ptr<VDImage> picture_;
    std::shared_ptr<engine::text::TextField> field_;
    std::string text_;
    float restY_ = 0;
    engine::DelayedCallHandle start_;
    engine::EventDispatcher::ListenerId bobListener_ = 0;
};

}  // namespace sprites
