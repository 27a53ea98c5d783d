#pragma once
#include <string>

namespace engine::ads {

// Values as the banner network's extension numbers them.
enum class AdGender { Undefined = 0, Male = 1, Female = 2 };
enum class AdOperationMode { Test = 0, Production = 1 };
// Standard banner: 320 by 50.
enum class BannerSize { Banner = 0, LargeBanner = 1, MediumRectangle = 2, FullBanner = 3 };
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Center = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomRight = 7,
    BottomCenter = 8,
};

// The banner advertising network's extension, as the app talks to it. It reports nothing back
// that the app uses; where it is not supported every call does nothing.
class BannerAds {
  public:
    static constexpr int kEarliestBirthYear = 1910;
    static constexpr int kLatestBirthYear = 2012;
    // The extension takes birth years 1910 to 2012 only; others are ignored.
    static bool acceptsBirthYear(int year) {
        return year >= kEarliestBirthYear && year <= kLatestBirthYear;
    }

    virtual ~BannerAds() = default;

    virtual bool isSupported() const = 0;
    virtual void setVerboseLogging(bool on) = 0;
    virtual void setOperationMode(AdOperationMode mode) = 0;
    // Targeting values.
    virtual void setGender(AdGender gender) = 0;
    virtual void setBirthYear(int year) = 0;
    virtual void setBirthMonth(int month) = 0;
    virtual void setBirthDay(int day) = 0;
    virtual void setChildDirectedTreatment(bool on) = 0;

    // One banner per id; creating an id again replaces that banner.
    virtual void createBanner(BannerSize size, BannerPosition position, const std::string& bannerId,
                              const std::string& adUnitId, bool showWhenLoaded) = 0;
    virtual void showAllBanners() = 0;
    virtual void hideAllBanners() = 0;

    // Interstitials of the same network: one shows only once it was created and has loaded.
    virtual void createInterstitial(const std::string& adUnitId) = 0;
    // True when an interstitial was shown.
    virtual bool showInterstitial() = 0;
};

}  // namespace engine::ads
