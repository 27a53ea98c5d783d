#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"

namespace engine {
class AssetManager;
class KeyboardEvent;
class TouchEvent;
class ParticleSystem;
class Image;
namespace ui {
class Alert;
}
}  // namespace engine
namespace sprites {
class ProgressBar;
class VDImage;
}  // namespace sprites
namespace scenes {
class Scene;
}
namespace sprites {
class VandrelAd;
}
namespace engine::ads {
class BannerAds;
class InterstitialAds;
}  // namespace engine::ads
namespace engine {
class Quad;
}
class MainMenu;

// The root of the display list: loads, routes the first screen, switches scenes by the names
// of the buttons that are triggered, and handles the keys.
class Game : public engine::Sprite {
public:
    static std::shared_ptr<Game> create();
    ~Game() override;

    // Called once when the engine has made the root.
    void start(engine::TexturePtr background, std::shared_ptr<engine::AssetManager> assets);

    static std::string appVersion;
    // True while the shift key is held.
    static bool shiftKey;
    // The running root (one per run).
    static Game* instance() { return instance_; }

    const std::string& sVersion() const { return sVersion_; }

    // Scenes by navigation name ("scenes::IntroScene").
    using SceneFactory = std::function<std::shared_ptr<scenes::Scene>()>;
    static std::map<std::string, SceneFactory>& sceneRegistry();

    void showScene(const std::string& name);
    void closeScene();
    void exitActivity();
    void showMainMenu();
    void showMainMenuReady();
    // Opens a screen by navigation name, or "MainMenu", as if its button had been pressed
    // (for scripts); false for an unknown name.
    bool openScreen(const std::string& name);
    // The window system asked to close the app while the child lock is on: the main menu's
    // exit confirmation, over whatever screen is showing; only "Yes" quits.
    void confirmExit();
    // Where the platform never closes an app: after the store was cleared, start over as the
    // next launch would (the welcome with the agreement).
    void restartAsFirstRun();
    scenes::Scene* currentScene() const { return current_.get(); }
    // The navigation name of the current scene (empty while none is current).
    const std::string& currentName() const { return currentName_; }
    MainMenu* mainMenu() const { return mainMenu_.get(); }
    bool slidOut() const { return slidOut_; }
    engine::ParticleSystem* sunParticles() const { return sun_.get(); }

    // Advertising (GameAds.cpp). The app hands over the two networks' extensions before the
    // root is made; without them nothing is asked of any network.
    static void setAdServices(engine::ads::BannerAds* banners, engine::ads::InterstitialAds* second);
    // Shows the banners when the current screen allows them, hides them otherwise.
    static void showAds();
    static void hideAds();
    // Hides the banners when the current scene does not allow them.
    static void checkAds();
    static void showAdInterstitial();
    static void showSecondNetworkAd();
    static engine::ads::BannerAds* bannerAds();
    static engine::ads::InterstitialAds* secondAds();
    // Yes after the banners were last shown, no after they were last hidden.
    static bool adsShowing;
    // Seconds after start at which the advertising is set up.
    static constexpr double AD_SETUP_DELAY = 6;
    // How long a change to the settings waits at most before it is written to disk.
    static constexpr double kStoreFlushSeconds = 1;
    bool adsSetUp() const { return adsSetUp_; }
    engine::Quad* adQuad() const { return adQuad_.get(); }
    sprites::VandrelAd* vandrelAd() const { return vandrelAd_.get(); }

protected:
    Game();

private:
    void init();
    void showIntro();
    void onTriggered(engine::Event& e);
    void onKey(engine::KeyboardEvent& e);
    void listen4Touch();
    void moveParticle(engine::TouchEvent& e);
    void prepareSecondNetwork();
    void setUpAdvertising();
    bool sceneForbidsAds() const;
    void releaseUnshownSoon();

    static Game* instance_;
    std::string sVersion_;
    std::shared_ptr<scenes::Scene> current_;
    std::string currentName_;
    std::shared_ptr<MainMenu> mainMenu_;
    bool slidOut_ = false;
    bool followingTouches_ = false;
    bool buildingMenu_ = false;
    // Behind the main menu; it runs while the menu is on the stage.
    std::shared_ptr<engine::ParticleSystem> sun_;
    std::shared_ptr<engine::DisplayObject> loadingTitle_;
    std::weak_ptr<engine::ui::Alert> exitAlert_;
    std::shared_ptr<sprites::VDImage> icon_;
    std::shared_ptr<sprites::ProgressBar> bar_;

    bool adsSetUp_ = false;
    std::shared_ptr<engine::Quad> adQuad_;
    std::shared_ptr<sprites::VandrelAd> vandrelAd_;
    engine::DelayedCallHandle pendingFirstShow_;
    engine::DelayedCallHandle pendingRelease_;
};
