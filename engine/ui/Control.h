#pragma once
#include <functional>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchEvent.h"

namespace engine::ui {

class Theme;

// Base of the controls: an explicit size that the skin fills (width and height set the size,
// not the scale), an enabled state, and a hit area covering the whole box.
class Control : public Sprite {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    std::optional<bool> controlEnabled() const override { return enabled_; }
    float controlWidth() const { return w_; }
    float controlHeight() const { return h_; }
    void setSize(float w, float h);
    void setWidth(float w) override { setSize(w, h_); }
    void setHeight(float h) override { setSize(w_, h); }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

  protected:
    Control(float w, float h);
    Theme& theme() const;
    // The size or the enabled state changed: place and redraw the parts.
    virtual void layoutControl() {}
    // How the control shows that it is enabled or not: dimmed while disabled.
    virtual void showEnabled(bool enabled);
    // Adds a touch listener on the control itself (it dies with the control).
    void onTouch(std::function<void(TouchEvent&)> fn);
    // Calls `fn` when a touch that began on the enabled control ends within `slack` units of it.
    void onTap(float slack, std::function<void()> fn);
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

  private:
    float w_, h_;
    bool enabled_ = true;
};

}  // namespace engine::ui
