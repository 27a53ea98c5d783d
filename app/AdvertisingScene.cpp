/*
 * Puts up a trial screen for advertising: a column of buttons that call Game's static advertising
 * functions, and a text field beside them that reports the outcome. Each button runs its action
 * and then has the report rebuilt from the state that Game and its two networks hold, so the scene
 * keeps no record of its own. The report changes on a press or a call of refreshLog, not when a
 * network changes by itself.
 */
#include "AdvertisingScene.h"

#include <functional>

#include "Game.h"
#include "engine/ads/RecordingBannerAds.h"
#include "engine/ads/RecordingInterstitialAds.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"

namespace scenes {

std::shared_ptr<AdvertisingScene> AdvertisingScene::create() {
    auto s = std::shared_ptr<AdvertisingScene>(new AdvertisingScene());
    s->initScene(true);
    s->init();
    return s;
}

void AdvertisingScene::init() {
    setShowAds(true);
    auto back = engine::Quad::create(960, 540, 0x303848);
    addChildAt(back, 0);
    auto heading = engine::text::TextField::create(700, 44, "Advertising", "Verdana", 28, 0xFFFFFF, true);
    heading->setPosition(130, 12);
    addChild(heading);

    // The listeners hang on buttons that are children of this scene, so a strong pointer in them
    // would keep the scene alive through its own children.
    std::weak_ptr<AdvertisingScene> weak = std::static_pointer_cast<AdvertisingScene>(self());
    const struct {
        const char* label;
        void (*action)();
    } actions[] = {{"Show banners", &Game::showAds},
                   {"Hide banners", &Game::hideAds},
                   {"Banner network interstitial", &Game::showAdInterstitial},
                   {"Second network interstitial", &Game::showSecondNetworkAd}};
    float y = 80;
    for (const auto& a : actions) {
        auto b = engine::ui::Button::create(a.label);
        b->setPosition(30, y);
        // Copied out of the table, which is local to init and gone by the time a button is
        // pressed.
        auto action = a.action;
        b->addEventListener(engine::Event::TRIGGERED, [weak, action](engine::Event&) {
            action();
            if (auto me = weak.lock()) me->refreshLog();
        });
        addChild(b);
        y += 80;
    }
    log_ = engine::text::TextField::create(560, 360, "", "Verdana", 14, 0xFFFFFF);
    log_->setHAlign(engine::text::HAlign::Left);
    log_->setVAlign(engine::text::VAlign::Top);
    log_->setPosition(380, 80);
    addChild(log_);
    refreshLog();
}

void AdvertisingScene::refreshLog() {
    std::string text = std::string("Banners showing: ") + (Game::adsShowing ? "yes" : "no") + "\n";
    auto* banners = Game::bannerAds();
    if (!banners || !banners->isSupported()) {
        text += "The banner network is not supported on this platform: its calls do nothing.\n";
    } else if (auto* rec = dynamic_cast<engine::ads::RecordingBannerAds*>(banners)) {
        text += "Banner network calls:\n";
        const auto& calls = rec->calls();
        // Lists the newest 12 calls: with 15 recorded the loop starts at index 3. Testing the size
        // first keeps the unsigned subtraction from wrapping round when there are fewer than 12.
        for (std::size_t i = calls.size() > 12 ? calls.size() - 12 : 0; i < calls.size(); ++i)
            text += "  " + calls[i] + "\n";
    }
    auto* second = Game::secondAds();
    if (!second || !second->isSupported()) {
        text += "The second network is not supported on this platform.\n";
    } else if (auto* rec = dynamic_cast<engine::ads::RecordingInterstitialAds*>(second)) {
        text += "Second network: prepared " + std::string(rec->isPrepared() ? "yes" : "no") +
                ", interstitials asked " + std::to_string(rec->requestCount()) + "\n";
    }
    log_->setText(text);
}

}  // namespace scenes
