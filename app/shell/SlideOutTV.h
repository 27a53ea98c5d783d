#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "shell/InsideWindow.h"

namespace engine {
class SpotlightFilter;
class Tween;
class TouchEvent;
class Quad;
namespace text {
class TextField;
}
namespace ui {
class LayoutGroup;
class ToggleSwitch;
}  // namespace ui
}  // namespace engine
namespace sprites {
class VDButton;
class VDTextField;
class GuideHand;
class ScrollIndicator;
}  // namespace sprites
namespace scenes::settings {
class SettingControls;
}

namespace scenes::components {

class VDSlider;
class VDNumericStepper;

// The settings menu of an activity, docked at the left edge with only the end of its handle
// showing. A grown-up pulls the handle to the right to slide it in; with child protection on
// the pull must pass the middle of the screen and the dark inner screen stays off until its
// power button is pressed. Touching the handle again (or the dark screen) slides it back out,
// tells the activity, and saves the settings. Its home button is the way out of the activity.
class SlideOutTV : public engine::Sprite {
  public:
    using Colors = std::array<std::uint32_t, 3>;  // outer window, inner window, title

    // `funcIntro(runEnd)` shows the activity's introduction (the info button passes false);
    // `funcIn` runs when an opening begins, `func` when a closing begins.
    static std::shared_ptr<SlideOutTV> create(std::string title, std::string settingsClassName,
                                              Colors colors, std::function<void(bool)> funcIntro,
                                              std::function<void()> funcIn = {},
                                              std::function<void()> func = {});
    ~SlideOutTV() override;

    static constexpr float rightSet = 5;
    static constexpr float rightMark = 300;
    static constexpr float kClosedShowing = 17;
    static constexpr float kProtectedMark = 500, kUnprotectedMark = 50;
    static constexpr double kOpenTime = 2, kCloseTime = 1;
    static constexpr double kPowerDelay = 0.2, kPowerTime = 1.8, kPowerHintDelay = 10;
    static constexpr float kLitRadius = 0.7f;
    static constexpr float kHintOverflow = 20;

    // A release left of this keeps a closed panel closed (read from the lock setting).
    static float leftMark();

    InsideWindowPtr windowIn;
    std::function<void(bool)> funcIntro;
    bool doScrollIdicator = true;

    // The panel's rows, built on the first opening.
    const std::shared_ptr<settings::SettingControls>& settings() const { return settings_; }
    void initControls();
    void slideOut();
    void slideOutComplete();
    // Raises the menu to the top of its parent and, unless `onlyOnFirst` and the menu has been
    // used before, points a guide hand at the handle.
    void showTip(bool onlyOnFirst = false);

    // Builders for the panels' own rows (appended to the scroll list or to `container`).
    std::shared_ptr<engine::ui::LayoutGroup> addHeading(const std::string& text);
    std::shared_ptr<sprites::VDTextField> addTitle(const std::string& title,
                                                   engine::ui::LayoutGroup& container,
                                                   float gap = 5);
    std::shared_ptr<VDSlider> addSlider(engine::ui::LayoutGroup& container, float min = 0,
                                        float max = 1, float step = 0.1f);
    std::shared_ptr<VDNumericStepper> addStepper(engine::ui::LayoutGroup& container,
                                                 float min = 0, float max = 100);
    std::shared_ptr<engine::ui::ToggleSwitch> addToggle(engine::ui::LayoutGroup& container);

    float leftSet() const { return leftSet_; }
    bool slideOutOpen() const { return slideOutOpen_; }
    // The power state: the screen is on or switching on.
    bool isOpen() const { return isOpen_; }
    bool controlInit() const { return controlInit_; }
    // True while the panel slides in or out on its own.
    bool isSliding() const;
    // True while the screen is dark or still switching on: a touch on it closes the menu and
    // reaches nothing inside.
    bool screenIsDark() const;
    bool powerBusy() const { return powerBusy_; }

    sprites::VDButton& btnOpen() const { return *btnOpen_; }
    engine::DisplayObject& handle() const { return *handle_; }
    engine::DisplayObject& strip() const { return *strip_; }
    engine::SpotlightFilter& introFilter() const { return *introFilter_; }
    sprites::GuideHand* menuGh() const { return menuGh_.get(); }
    sprites::ScrollIndicator* scrollHint() const { return scrollHint_.get(); }
    engine::text::TextField& title() const { return *title_; }

    void dispose() override;

  protected:
    SlideOutTV() = default;

  private:
    enum class State { Closed, Opening, Open, Closing };
    void init(const std::string& title, const std::string& settingsClassName, Colors colors);
    void onPullTouch(engine::TouchEvent& e, engine::DisplayObject* part);
    void onGlassTouch(engine::TouchEvent& e);
    void open();
    void slideBack();
    void togglePower();
    void powerOnComplete();
    void endPowerAnimation();
    void setDark(bool dark);
    void showPowerHint();
    void showHomeHint();
    void replaceHand(std::shared_ptr<sprites::GuideHand> hand);
    void removeScrollHint();
    void raise();

    std::shared_ptr<settings::SettingControls> settings_;
    std::function<void()> funcIn_, func_;
    engine::ImagePtr outer_, strip_, handle_;
    std::shared_ptr<engine::Quad> glass_;
    std::shared_ptr<engine::text::TextField> title_;
    std::shared_ptr<sprites::VDButton> btnOpen_;
    std::shared_ptr<engine::SpotlightFilter> introFilter_;
    std::shared_ptr<sprites::GuideHand> menuGh_;
    std::shared_ptr<sprites::ScrollIndicator> scrollHint_;
    std::shared_ptr<engine::Tween> slide_, power_;
    engine::DelayedCallHandle showCall_, powerCall_, powerDelay_;
    State state_ = State::Closed;
    float leftSet_ = 0;
    int dragId_ = -1;
    bool slideOutOpen_ = false, isOpen_ = false, controlInit_ = false, powerBusy_ = false;
    bool dark_ = true;
};

using SlideOutTVPtr = std::shared_ptr<SlideOutTV>;

}  // namespace scenes::components
