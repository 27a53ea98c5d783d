/*
 * Calls are logged by record(), which refuses them when unsupported, and the flags then model one
 * cached advertisement: prepare() permits makeReady(), and a successful showInterstitial() clears
 * the readiness again.
 */
#include "engine/ads/RecordingInterstitialAds.h"

namespace engine::ads {

bool RecordingInterstitialAds::record(std::string call) {
    if (!supported_) return false;
    calls_.push_back(std::move(call));
    return true;
}

void RecordingInterstitialAds::setAndroidPublisherKey(const std::string& key) {
    if (record("setAndroidPublisherKey " + key)) androidKey_ = key;
}

void RecordingInterstitialAds::setIosPublisherKey(const std::string& key) {
    if (record("setIosPublisherKey " + key)) iosKey_ = key;
}

void RecordingInterstitialAds::prepare() {
    if (record("prepare")) prepared_ = true;
}

bool RecordingInterstitialAds::showInterstitial() {
    if (!record("showInterstitial")) return false;
    // Counts attempts, including those that find nothing ready; shown_ counts only successes.
    ++requests_;
    if (!ready_) return false;
    ready_ = false;
    ++shown_;
    return true;
}

// Ignored before prepare(). That flag stays set, so one prepare() allows a new advertisement after
// each showing.
void RecordingInterstitialAds::makeReady() {
    if (prepared_) ready_ = true;
}

}  // namespace engine::ads
