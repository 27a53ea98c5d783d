#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Scene.h"

namespace engine {
class AppExit;
class ParticleSystem;
class SpotlightFilter;
namespace text {
class TextField;
}
namespace ui {
class Alert;
class Button;
}  // namespace ui
}  // namespace engine
namespace sprites {
class GuideHand;
class PlimsyBabyTitle;
class ScrollIndicator;
class VDButton;
}  // namespace sprites
namespace scenes::components {
class InsideWindow;
class PopUpTV;
}  // namespace scenes::components

namespace scenes {

// The first-run screen: the end user agreement until it is accepted, then a window that warms
// up like a television and scrolls through the welcome, the child-proofing advice and the links.
class Welcome : public Scene {
  public:
    enum class State { Agreement, Opening, Open };

    static std::shared_ptr<Welcome> create();
    ~Welcome() override;

    // How the app is closed. Unset: the running app's loop. Tests hand in a recording fake.
    // The links go through utils::WebLinks.
    static void setAppExit(engine::AppExit* appExit);
    // Asked 2, 7 and 10 s after the screen is built to hide any advertisement still showing;
    // the shell plugs its advertising check in here.
    static std::function<void()> checkAdsHook;
    // The subheading after a first run: Txt::firstTimeRunningVer of the stored version, made on
    // the first call for the store of this run, which comes after start-up has stored the
    // version of this start.
    static const std::string& versionSubheading();

    State state() const { return state_; }
    components::PopUpTV* agreement() const { return agreement_.get(); }
    components::InsideWindow& windowIn() const { return *windowIn_; }
    engine::SpotlightFilter* spotlight() const { return spotlight_.get(); }
    engine::text::TextField& subheading() const { return *subheading_; }
    sprites::VDButton* userButton() const { return userBtn_.get(); }
    sprites::VDButton& soundButton() const { return *soundBtn_; }
    sprites::VDButton* settingsButton() const { return settingsBtn_.get(); }
    sprites::ScrollIndicator* scrollHint() const { return scrollHint_.get(); }
    sprites::GuideHand* userHint() const { return userHint_.get(); }
    engine::ParticleSystem* particles() const { return particles_.get(); }
    // The link buttons by label ("Our Web Site"...); null when absent.
    engine::ui::Button* linkButton(const std::string& label) const;
    // The agreement's answer buttons ("Yes", "No").
    engine::ui::Button* answerButton(const std::string& label) const;
    engine::ui::Alert* rejectionAlert() const { return rejection_.get(); }

    void dispose() override;

  protected:
    Welcome() = default;

  private:
    void init();
    void buildWindow();
    void addWelcomeEntries();
    engine::DisplayObjectPtr centredRow(const std::vector<engine::DisplayObjectPtr>& items);
    std::shared_ptr<engine::ui::Button> link(const std::string& label, std::string url,
                                             bool forward = true);
    void addUserButton();
    void toggleSound();
    void showAgreement();
    void accept();
    void reject();
    void startOpening();
    void opened();
    void onScrollStart();
    void onScrollComplete();
    static void closeApp();

    State state_ = State::Opening;
    std::shared_ptr<engine::ParticleSystem> particles_;
    std::shared_ptr<components::InsideWindow> windowIn_;
    std::shared_ptr<engine::SpotlightFilter> spotlight_;
    std::shared_ptr<engine::text::TextField> heading_, subheading_;
    std::shared_ptr<sprites::PlimsyBabyTitle> title_;
    std::shared_ptr<sprites::ScrollIndicator> scrollHint_;
    std::shared_ptr<sprites::VDButton> userBtn_, soundBtn_, settingsBtn_;
    std::shared_ptr<sprites::GuideHand> userHint_;
    std::shared_ptr<components::PopUpTV> agreement_;
    std::shared_ptr<engine::ui::Alert> rejection_;
    std::vector<std::shared_ptr<engine::ui::Button>> links_, answers_;
    bool userEnabled_ = true;
    bool watchingScroll_ = true;
    bool hintGone_ = false;
};

}  // namespace scenes
