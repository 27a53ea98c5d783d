#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/InterstitialAds.h"

namespace engine::ads {

// Test and pretend-mobile stand-in for the interstitial network: records the calls and sends
// nothing anywhere. The test decides when an advertisement is ready; showing uses it up.
class RecordingInterstitialAds : public InterstitialAds {
  public:
    explicit RecordingInterstitialAds(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void setAndroidPublisherKey(const std::string& key) override;
    void setIosPublisherKey(const std::string& key) override;
    void prepare() override;
    bool showInterstitial() override;

    // The network's side: an advertisement has been cached (only after prepare()).
    void makeReady();

    const std::vector<std::string>& calls() const { return calls_; }
    const std::optional<std::string>& androidKey() const { return androidKey_; }
    const std::optional<std::string>& iosKey() const { return iosKey_; }
    bool isPrepared() const { return prepared_; }
    int shownCount() const { return shown_; }
    int requestCount() const { return requests_; }

  private:
    bool record(std::string call);

    bool supported_;
    std::vector<std::string> calls_;
    std::optional<std::string> androidKey_, iosKey_;
    bool prepared_ = false;
    bool ready_ = false;
    int shown_ = 0;
    int requests_ = 0;
};

}  // namespace engine::ads
