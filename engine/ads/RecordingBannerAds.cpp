/*
 * The setters and the create, show and hide calls go through record(), which appends a line to the
 * log and reports whether the call counts; state changes only if it does. Creating a banner or an
 * interstitial leaves it unloaded until loadBanner() or loadInterstitial() plays the network's
 * answer, which is not logged. Whether a banner is visible then depends on its own flags and on
 * the last show or hide request.
 */
#include "engine/ads/RecordingBannerAds.h"

namespace engine::ads {

// Returns false and leaves the log alone when unsupported; callers must then leave their state
// unchanged too.
bool RecordingBannerAds::record(std::string call) {
    if (!supported_) return false;
    calls_.push_back(std::move(call));
    return true;
}

void RecordingBannerAds::setVerboseLogging(bool on) {
    if (record(std::string("setVerboseLogging ") + (on ? "true" : "false"))) verbose_ = on;
}

void RecordingBannerAds::setOperationMode(AdOperationMode mode) {
    if (record("setOperationMode " + std::to_string(static_cast<int>(mode)))) mode_ = mode;
}

void RecordingBannerAds::setGender(AdGender gender) {
    if (record("setGender " + std::to_string(static_cast<int>(gender)))) gender_ = gender;
}

void RecordingBannerAds::setBirthYear(int year) {
    // Tested before record(), so a refused year leaves neither a log line nor a changed value.
    if (!acceptsBirthYear(year)) return;  // the extension ignores it
    if (record("setBirthYear " + std::to_string(year))) birthYear_ = year;
}

void RecordingBannerAds::setBirthMonth(int month) {
    if (record("setBirthMonth " + std::to_string(month))) birthMonth_ = month;
}

void RecordingBannerAds::setBirthDay(int day) {
    if (record("setBirthDay " + std::to_string(day))) birthDay_ = day;
}

void RecordingBannerAds::setChildDirectedTreatment(bool on) {
    if (record(std::string("setChildDirectedTreatment ") + (on ? "true" : "false"))) {
        childDirected_ = on;
    }
}

void RecordingBannerAds::createBanner(BannerSize size, BannerPosition position,
                                      const std::string& bannerId, const std::string& adUnitId,
                                      bool showWhenLoaded) {
    if (!record("createBanner " + std::to_string(static_cast<int>(size)) + " " +
                std::to_string(static_cast<int>(position)) + " " + bannerId + " " + adUnitId +
                (showWhenLoaded ? " auto" : " manual"))) {
        return;
    }
    // Reusing an id replaces the old banner, and the new one starts neither loaded nor visible
    // even if the old one was showing.
    banners_[bannerId] = Banner{size, position, adUnitId, showWhenLoaded};
}

void RecordingBannerAds::showAllBanners() {
    if (!record("showAllBanners")) return;
    bannersShown_ = true;
    // Banners not yet loaded stay hidden here. One created with showWhenLoaded appears when it
    // arrives; a manual one waits for another showAllBanners().
    for (auto& [id, banner] : banners_) banner.visible = banner.loaded;
}

void RecordingBannerAds::hideAllBanners() {
    if (!record("hideAllBanners")) return;
    bannersShown_ = false;
    for (auto& [id, banner] : banners_) banner.visible = false;
}

void RecordingBannerAds::createInterstitial(const std::string& adUnitId) {
    if (!record("createInterstitial " + adUnitId)) return;
    interstitialUnit_ = adUnitId;
    // An advertisement loaded for the previous unit must not be shown for the new one.
    interstitialLoaded_ = false;
}

bool RecordingBannerAds::showInterstitial() {
    if (!record("showInterstitial")) return false;
    // The request is already in the log, even when there is nothing to show.
    if (!interstitialUnit_ || !interstitialLoaded_) return false;
    interstitialLoaded_ = false;  // shown once; the next needs a new load
    ++interstitialsShown_;
    return true;
}

void RecordingBannerAds::loadBanner(const std::string& bannerId) {
    auto it = banners_.find(bannerId);
    // An unsupported object never stores a banner, so this also makes loading do nothing there.
    if (it == banners_.end()) return;
    // Set even while banners are hidden: create, hide all, load leaves the banner loaded but not
    // visible, and showAllBanners() then reveals it.
    it->second.loaded = true;
    // Shown automatically once loaded, unless the app has hidden the banners since.
    if (it->second.showWhenLoaded && bannersShown_) it->second.visible = true;
}

void RecordingBannerAds::loadInterstitial() {
    if (interstitialUnit_) interstitialLoaded_ = true;
}

bool RecordingBannerAds::isBannerVisible(const std::string& bannerId) const {
    auto it = banners_.find(bannerId);
    return it != banners_.end() && it->second.visible;
}

}  // namespace engine::ads
