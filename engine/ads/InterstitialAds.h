#pragma once
#include <string>

namespace engine::ads {

// The second advertising network's interstitial extension: set the publisher keys, prepare
// (cache) advertisements, show one when it is ready.
class InterstitialAds {
  public:
    virtual ~InterstitialAds() = default;
    virtual bool isSupported() const = 0;
    virtual void setAndroidPublisherKey(const std::string& key) = 0;
    virtual void setIosPublisherKey(const std::string& key) = 0;
    virtual void prepare() = 0;
    // True when an interstitial was shown; nothing happens when none is ready.
    virtual bool showInterstitial() = 0;
};

}  // namespace engine::ads
