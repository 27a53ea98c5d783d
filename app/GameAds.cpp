// The advertising policy of the root: banners at the bottom centre on the screens that allow
// them, never inside an activity or on the guardian's screens, and the interstitials of the
// second network at their set moments.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "Config.h"
#include "Constants.h"
#include "Game.h"
#include "engine/ads/BannerAds.h"
#include "engine/ads/InterstitialAds.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "settings/Settings.h"
#include "shell/Scene.h"
#include "widgets/VandrelAd.h"

using namespace engine;

bool Game::adsShowing = false;

namespace {
ads::BannerAds* gBanners = nullptr;
ads::InterstitialAds* gSecond = nullptr;
constexpr const char* kBannerId = "MainBanner";

// The banner network's extension exists for the app only from the set-up on.
ads::BannerAds* banners(const Game* g) { return g && g->adsSetUp() ? gBanners : nullptr; }

int currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}
}  // namespace

void Game::setAdServices(ads::BannerAds* banners, ads::InterstitialAds* second) {
    gBanners = banners;
    gSecond = second;
}

ads::BannerAds* Game::bannerAds() { return gBanners; }
ads::InterstitialAds* Game::secondAds() { return gSecond; }

void Game::prepareSecondNetwork() {
    if (!gSecond) return;
    gSecond->setAndroidPublisherKey(Constants::interstitialKeyAndroid);
    gSecond->setIosPublisherKey(Constants::interstitialKeyIOS);
    gSecond->prepare();
}

void Game::setUpAdvertising() {
    if (adsSetUp_) return;
    adsSetUp_ = true;
    if (gBanners && gBanners->isSupported()) {
        gBanners->setVerboseLogging(true);
        gBanners->setOperationMode(ads::AdOperationMode::Production);
        gBanners->setGender(ads::AdGender::Female);
        double age = Settings::parentAge();
        if (std::isfinite(age)) {
            double year = currentYear() - std::floor(age);
            // The extension takes 1910 to 2012 only; other years leave it unset.
            if (ads::BannerAds::acceptsBirthYear(static_cast<int>(std::clamp(year, 0.0, 9999.0))))
                gBanners->setBirthYear(static_cast<int>(year));
        }
        gBanners->setBirthMonth(1);
        gBanners->setBirthDay(8);
        gBanners->setChildDirectedTreatment(true);
        gBanners->createBanner(ads::BannerSize::Banner, ads::BannerPosition::BottomCenter, kBannerId,
                               config::kBannerAdUnitId, true);
        // Created hidden: a banner that loads late must never land on an activity or the
        // welcome; the policy shows it where screens allow it.
        gBanners->hideAllBanners();
    }
    adQuad_ = Quad::create(440, 80, 0x808080);
    adQuad_->setName("adQuad");
    adQuad_->setAlpha(0.8f);
    adQuad_->setPosition(260, 460);
    adQuad_->setVisible(false);
    adQuad_->setTouchable(false);
    addChild(adQuad_);
    vandrelAd_ = sprites::VandrelAd::create();
    vandrelAd_->setVisible(false);
    addChild(vandrelAd_);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(self());
    pendingFirstShow_ = juggler().delayedCall(*this, 1.0, [weak] {
        if (weak.lock()) showAds();
    });
}

bool Game::sceneForbidsAds() const { return current_ && !current_->showAds(); }

void Game::showAds() {
    Game* g = instance_;
    if (!g) return;
    if (g->sceneForbidsAds()) {
        hideAds();
        return;
    }
    adsShowing = true;
    g->pendingFirstShow_.cancel();
    if (g->adQuad_) g->adQuad_->setVisible(true);
    if (g->vandrelAd_) g->vandrelAd_->show();
    if (auto* b = banners(g)) b->showAllBanners();
    // A screen opened and left within moments: look again once things have settled.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(g->self());
    juggler().delayedCall(*g, 2.0, [weak] {
        auto game = weak.lock();
        if (game && game->sceneForbidsAds()) hideAds();
    });
}

void Game::hideAds() {
    adsShowing = false;
    Game* g = instance_;
    if (g) {
        g->pendingFirstShow_.cancel();
        if (g->adQuad_) g->adQuad_->setVisible(false);
        if (g->vandrelAd_) g->vandrelAd_->hide();
    }
    if (auto* b = banners(g)) b->hideAllBanners();
}

void Game::checkAds() {
    if (instance_ && instance_->sceneForbidsAds()) hideAds();
}

void Game::showAdInterstitial() {
    // Nothing exists before the set-up (the main menu can come earlier).
    if (auto* b = banners(instance_)) b->showInterstitial();
}

void Game::showSecondNetworkAd() {
    if (gSecond) gSecond->showInterstitial();
}
