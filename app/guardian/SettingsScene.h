#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/DelayedCallHandle.h"
#include "shell/Scene.h"

namespace engine::ui {
class ScrollContainer;
}
namespace sprites {
class GuideHand;
class HelpOverlay;
class ProgressBar;
class ScrollIndicator;
class VDButton;
}  // namespace sprites
namespace scenes::components {
class AdvancedSettingsWindow;
class PopUpTV;
class QuickSettingsWindow;
}  // namespace scenes::components

namespace scenes {

// The hub of the settings: one big window with either the quick presets or every single
// setting, a column of buttons beside it (sound, music, the profile, which window, the welcome
// again), a help picture that explains the buttons, and the way to the about screen.
class SettingsScene : public Scene {
  public:
    static constexpr double POPUP_DELAY = 0.2, HAND_DELAY = 5;
    static constexpr double SWITCH_DELAY = 0.1, INTRO_DELAY = 0.1;
    static constexpr double HELP_CHECK_DELAY = 5, HELP_CHECK_INTERVAL = 1;
    static constexpr float WINDOW_X = 155, WINDOW_Y = 70;

    // For the whole run: the opening style of the next help picture, and the visit counter of
    // the interstitials (a visit without the introduction brings one when it is above 3).
    static bool mode;
    static int adCnt;
    // The demonstration screens of the test panel: label and navigation name. The panel shows
    // those the shell can open.
    struct TestScreen {
        std::string label, name;
    };
    static const std::vector<TestScreen>& testScreens();

    static std::shared_ptr<SettingsScene> create();
    ~SettingsScene() override;

    bool advancedShowing() const { return advancedShowing_; }
    components::QuickSettingsWindow& quickWindow() const { return *quick_; }
    components::AdvancedSettingsWindow* advancedWindow() const { return advanced_.get(); }
    int advancedWindowsBuilt() const { return advancedBuilt_; }
    sprites::ScrollIndicator* scrollHint() const { return scrollHint_.get(); }
    components::PopUpTV* popUp() const { return popUp_.get(); }
    sprites::GuideHand* helpHint() const { return helpHand_.get(); }
    sprites::GuideHand* homeHint() const { return homeHand_.get(); }
    sprites::HelpOverlay* helpOverlay() const { return overlay_.get(); }
    sprites::ProgressBar* progressBar() const { return bar_.get(); }

    sprites::VDButton& soundButton() const { return *soundBtn_; }
    sprites::VDButton& musicButton() const { return *musicBtn_; }
    sprites::VDButton& usersButton() const { return *usersBtn_; }
    sprites::VDButton& advancedButton() const { return *advancedBtn_; }
    sprites::VDButton& welcomeButton() const { return *welcomeBtn_; }
    sprites::VDButton& helpButton() const { return *helpBtn_; }
    sprites::VDButton& aboutButton() const { return *aboutBtn_; }
    sprites::VDButton& galleryButton() const { return *galleryBtn_; }
    sprites::VDButton& infoButton() const { return *infoBtn_; }
    sprites::VDButton* testsButton() const { return testsBtn_.get(); }
    engine::ui::ScrollContainer* testPanel() const { return testPanel_.get(); }

    // The button actions.
    void showIntro();
    void switchWindows();
    void showHelp();
    void toggleSound();
    void toggleTests();

    void dispose() override;

  protected:
    SettingsScene() = default;

  private:
    void init();
    void buildButtons();
    void buildTestPanel();
    void countVisit();
    void addScrollHint(float windowWidth, bool dismissed);
    void watchFirstScroll(engine::ui::ScrollContainer& list, bool& dismissed);
    void removeScrollHint();
    void finishSwitch();
    void watchHelp();
    void placeHomeHand();
    void frontmost();

    std::shared_ptr<components::QuickSettingsWindow> quick_;
    std::shared_ptr<components::AdvancedSettingsWindow> advanced_;
    int advancedBuilt_ = 0;
    bool advancedShowing_ = false, switching_ = false;
    bool quickHintGone_ = false, advancedHintGone_ = false;
    std::shared_ptr<sprites::ScrollIndicator> scrollHint_;
    std::shared_ptr<engine::DisplayObject> title_;
    std::shared_ptr<components::PopUpTV> popUp_;
    std::shared_ptr<sprites::GuideHand> helpHand_, homeHand_;
    std::shared_ptr<sprites::HelpOverlay> overlay_;
    std::shared_ptr<sprites::ProgressBar> bar_;
    engine::EventDispatcher::ListenerId barListener_ = 0;
    std::shared_ptr<sprites::VDButton> soundBtn_, musicBtn_, usersBtn_, advancedBtn_,
        welcomeBtn_, helpBtn_, aboutBtn_, galleryBtn_, infoBtn_, testsBtn_;
    std::shared_ptr<engine::ui::ScrollContainer> testPanel_;
    bool testsOut_ = false;
    engine::DelayedCallHandle helpHandCall_, helpWatch_;
};

}  // namespace scenes
