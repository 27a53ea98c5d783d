/*
 * Empty overrides of the BannerAds interface that hold no state, so calls may come in any order
 * and any number. Both results are false, so a caller that tests isSupported() or the outcome of
 * showInterstitial() learns that there was no advertisement.
 */
#pragma once
#include "engine/ads/BannerAds.h"

namespace engine::ads {

// Desktop builds have no banner network: not supported, and every call does nothing.
class DesktopBannerAds : public BannerAds {
  public:
    bool isSupported() const override { return false; }
    void setVerboseLogging(bool) override {}
    void setOperationMode(AdOperationMode) override {}
    void setGender(AdGender) override {}
    void setBirthYear(int) override {}
    void setBirthMonth(int) override {}
    void setBirthDay(int) override {}
    void setChildDirectedTreatment(bool) override {}
    void createBanner(BannerSize, BannerPosition, const std::string&, const std::string&,
                      bool) override {}
    void showAllBanners() override {}
    void hideAllBanners() override {}
    void createInterstitial(const std::string&) override {}
    bool showInterstitial() override { return false; }
};

}  // namespace engine::ads
