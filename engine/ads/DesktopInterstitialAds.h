#pragma once
#include "engine/ads/InterstitialAds.h"

namespace engine::ads {

// Desktop builds have no interstitial network: not supported, and every call does nothing.
class DesktopInterstitialAds : public InterstitialAds {
  public:
    bool isSupported() const override { return false; }
    void setAndroidPublisherKey(const std::string&) override {}
    void setIosPublisherKey(const std::string&) override {}
    void prepare() override {}
    bool showInterstitial() override { return false; }
};

}  // namespace engine::ads
