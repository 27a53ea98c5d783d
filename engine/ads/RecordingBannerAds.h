#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/BannerAds.h"

namespace engine::ads {

// Test and pretend-mobile stand-in: keeps the state a real extension would hold (targeting,
// banners and whether they show) and a log of every call, and sends nothing anywhere. The test
// decides when a banner or an interstitial has "loaded". Unsupported, it ignores every call
// like the real extension on a desktop.
class RecordingBannerAds : public BannerAds {
  public:
    struct Banner {
        BannerSize size;
        BannerPosition position;
        std::string adUnitId;
        bool showWhenLoaded;
        bool loaded = false;
        bool visible = false;
    };

    explicit RecordingBannerAds(bool supported = true) : supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void setVerboseLogging(bool on) override;
    void setOperationMode(AdOperationMode mode) override;
    void setGender(AdGender gender) override;
    void setBirthYear(int year) override;
    void setBirthMonth(int month) override;
    void setBirthDay(int day) override;
    void setChildDirectedTreatment(bool on) override;
    void createBanner(BannerSize size, BannerPosition position, const std::string& bannerId,
                      const std::string& adUnitId, bool showWhenLoaded) override;
    void showAllBanners() override;
    void hideAllBanners() override;
    void createInterstitial(const std::string& adUnitId) override;
    bool showInterstitial() override;

    // The network's side: a banner or the interstitial has arrived.
    void loadBanner(const std::string& bannerId);
    void loadInterstitial();

    // Every call that was acted on, in order, e.g. "setBirthYear 1995".
    const std::vector<std::string>& calls() const { return calls_; }
    std::optional<bool> verboseLogging() const { return verbose_; }
    std::optional<AdOperationMode> operationMode() const { return mode_; }
    std::optional<AdGender> gender() const { return gender_; }
    std::optional<int> birthYear() const { return birthYear_; }
    std::optional<int> birthMonth() const { return birthMonth_; }
    std::optional<int> birthDay() const { return birthDay_; }
    std::optional<bool> childDirected() const { return childDirected_; }
    const std::map<std::string, Banner>& banners() const { return banners_; }
    bool isBannerVisible(const std::string& bannerId) const;
    int interstitialsShown() const { return interstitialsShown_; }

  private:
    bool record(std::string call);

    bool supported_;
    std::vector<std::string> calls_;
    std::optional<bool> verbose_;
    std::optional<AdOperationMode> mode_;
    std::optional<AdGender> gender_;
    std::optional<int> birthYear_, birthMonth_, birthDay_;
    std::optional<bool> childDirected_;
    std::map<std::string, Banner> banners_;
    bool bannersShown_ = true;  // what show/hide all last asked for
    std::optional<std::string> interstitialUnit_;
    bool interstitialLoaded_ = false;
    int interstitialsShown_ = 0;
};

}  // namespace engine::ads
