#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "widgets/HoldButton.h"

namespace engine {
class Tween;
}
namespace engine::ui {
class Alert;
}
namespace sprites {
class HoldButton;
class VDButton;
class PlimsyBabyTitle;
class VandrelLogo;
}  // namespace sprites

// The activity selection screen. Not a scene: the shell builds it once per run and only takes
// it off the display list and puts it back. Its buttons are named after the scenes they open;
// the shell does the opening. The exit button asks before closing the app; the settings button
// opens only when held.
class MainMenu : public engine::Sprite {
  public:
    static constexpr float TITLE_Y = 410;
    // Names of the navigation buttons: the scenes they open.
    static constexpr const char* BUBBLES_NAME = "scenes::PlimsyBubbleSelect";
    static constexpr const char* PAINT_NAME = "scenes::TenFingerPaint";
    static constexpr const char* BALLOONS_NAME = "scenes::PlimsyBalloons";
    static constexpr const char* SETTINGS_NAME = "scenes::SettingsScene";

    static std::shared_ptr<MainMenu> create();
    ~MainMenu() override;

    // The title's colour cycle, started each time the shell has shown the menu and stopped
    // when it hides it. Sways are not touched.
    void startTweens();
    void stopTweens();

    // Display counter for the second network's interstitials; 10 when built, so the first
    // display of a run asks for one, then every sixth.
    int mainMenuCnt = 10;
    // Wired by the shell: shows an interstitial of the second advertising network.
    std::function<void()> showSecondNetworkAd;
    // Closes the application ("Yes" in the exit alert); by default the running app's quit.
    std::function<void()> quitApp;

    // The exit confirmation, as the exit button shows it.
    void confirmExit();
    // The same confirmation where there is no menu yet; "Yes" runs `quit`.
    static std::shared_ptr<engine::ui::Alert> showExitConfirmation(std::function<void()> quit);
    // The open exit confirmation, if any.
    std::shared_ptr<engine::ui::Alert> exitAlert() const { return alert_.lock(); }

    void dispose() override;

    // Elements, for the shell and for tests.
    sprites::PlimsyBabyTitle* title() const { return title_.get(); }
    sprites::VandrelLogo* logo() const { return logo_.get(); }
    sprites::VDButton* exitButton() const { return exitBtn_.get(); }
    // Opens the settings hub only when held (see HoldButton).
    sprites::HoldButton* settingsButton() const { return settingsBtn_.get(); }
    sprites::VDButton* bubblesButton() const { return bubblesBtn_.get(); }
    sprites::VDButton* paintButton() const { return paintBtn_.get(); }
    sprites::VDButton* balloonsButton() const { return balloonsBtn_.get(); }
    engine::Image* bubble(int i) const { return bubbles_.at(i).get(); }
    engine::Image* balloon(int i) const { return balloons_.at(i).get(); }
    bool hasMovement() const { return movement_; }

  protected:
    MainMenu();

  private:
    void build();
    void onFrame();
    void onAddedToStage();
    // One swing of a sway: 0 the paint button, 1 to 3 balloons A to C.
    void sway(int i);

    bool movement_ = false;
    std::array<engine::ImagePtr, 3> bubbles_;
    std::array<engine::ImagePtr, 3> balloons_;
    std::shared_ptr<sprites::VandrelLogo> logo_;
    std::shared_ptr<sprites::VDButton> exitBtn_, bubblesBtn_, paintBtn_, balloonsBtn_;
    std::shared_ptr<sprites::HoldButton> settingsBtn_;
    std::shared_ptr<sprites::PlimsyBabyTitle> title_;
    // Sway targets in degrees: paint button, balloons A, B, C.
    std::array<float, 4> swayTarget_ = {11, 0, 0, 0};
    std::array<std::weak_ptr<engine::Tween>, 4> sways_;
    std::weak_ptr<engine::ui::Alert> alert_;
};

using MainMenuPtr = std::shared_ptr<MainMenu>;
