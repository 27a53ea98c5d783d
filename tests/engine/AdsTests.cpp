/*
 * Drives the ad interfaces through implementations that record what they are told, and through
 * desktop ones that report themselves unsupported. Set-up values go in first, then a banner or
 * interstitial is created or prepared, then loaded, and only then can it show; the tests step
 * through that order and also try steps too early. Results are read back from the recording
 * objects, and every test builds its own, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/DesktopBannerAds.h"
#include "engine/ads/DesktopInterstitialAds.h"
#include "engine/ads/RecordingBannerAds.h"
#include "engine/ads/RecordingInterstitialAds.h"

using namespace engine::ads;

TEST(Ads, BirthYearsOutside1910To2012AreIgnored) {
    struct Case {
        int year;
        bool accepted;
    };
    // Both ends of the range are inclusive: 1909 and 2013 are the nearest refused years. Zero and
    // a negative year are refused by the same rule.
    const Case cases[] = {{1909, false}, {1910, true},  {1995, true}, {2012, true},
                          {2013, false}, {2026, false}, {0, false},   {-1995, false}};
    for (const auto& c : cases) {
        RecordingBannerAds ads;
        // A known good year goes in first, so a refused one shows as 1980 left in place. Without
        // it, ignoring a year could not be told from clearing the stored one.
        ads.setBirthYear(1980);
        ads.setBirthYear(c.year);
        EXPECT_EQ(ads.birthYear(), c.accepted ? c.year : 1980) << c.year;
        EXPECT_EQ(BannerAds::acceptsBirthYear(c.year), c.accepted) << c.year;
    }
}

TEST(Ads, TheSetUpSequenceIsRecordedInOrderWithItsValues) {
    RecordingBannerAds ads;
    // The calls go through the base class as the app would make them; `ads` is the same object,
    // kept for reading the record.
    BannerAds& banner = ads;
    ASSERT_TRUE(banner.isSupported());
    banner.setVerboseLogging(true);
    banner.setOperationMode(AdOperationMode::Production);
    banner.setGender(AdGender::Female);
    banner.setBirthYear(2026 - 29);
    banner.setBirthMonth(1);
    banner.setBirthDay(8);
    banner.setChildDirectedTreatment(true);
    banner.createBanner(BannerSize::Banner, BannerPosition::BottomCenter, "MainBanner", "unit-1",
                        true);
    // The whole list is compared, so a missing, extra or reordered call fails. Enumerators are
    // recorded as numbers, Female as 2 and BottomCenter as 8, so renumbering them breaks this
    // text. The year 2026 - 29 arrives as 1997, and the isSupported query leaves no entry.
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"setVerboseLogging true", "setOperationMode 1",
                                        "setGender 2", "setBirthYear 1997", "setBirthMonth 1",
                                        "setBirthDay 8", "setChildDirectedTreatment true",
                                        "createBanner 0 8 MainBanner unit-1 auto"}));
    EXPECT_EQ(ads.gender(), AdGender::Female);
    EXPECT_EQ(ads.childDirected(), true);
    ASSERT_EQ(ads.banners().count("MainBanner"), 1u);
    EXPECT_EQ(ads.banners().at("MainBanner").position, BannerPosition::BottomCenter);
}

TEST(Ads, BannersShowOnceLoadedAndFollowShowAndHideAll) {
    RecordingBannerAds ads;
    ads.createBanner(BannerSize::Banner, BannerPosition::BottomCenter, "MainBanner", "u", true);
    EXPECT_FALSE(ads.isBannerVisible("MainBanner")) << "nothing to show before it loads";
    ads.loadBanner("MainBanner");
    EXPECT_TRUE(ads.isBannerVisible("MainBanner"));
    ads.hideAllBanners();
    EXPECT_FALSE(ads.isBannerVisible("MainBanner"));
    ads.showAllBanners();
    EXPECT_TRUE(ads.isBannerVisible("MainBanner"));

    // Loading after a hide does not bring it back on its own.
    ads.createBanner(BannerSize::Banner, BannerPosition::BottomCenter, "Second", "u", true);
    // The hide has to come before the load here: the banner must remember being hidden while it
    // had nothing to show.
    ads.hideAllBanners();
    ads.loadBanner("Second");
    EXPECT_FALSE(ads.isBannerVisible("Second"));
}

TEST(Ads, AnInterstitialShowsOnlyOnceCreatedAndLoaded) {
    RecordingBannerAds ads;
    EXPECT_FALSE(ads.showInterstitial());
    ads.loadInterstitial();  // nothing created: nothing to load
    EXPECT_FALSE(ads.showInterstitial());
    ads.createInterstitial("unit-i");
    EXPECT_FALSE(ads.showInterstitial());
    ads.loadInterstitial();
    EXPECT_TRUE(ads.showInterstitial());
    EXPECT_FALSE(ads.showInterstitial()) << "one load, one showing";
    EXPECT_EQ(ads.interstitialsShown(), 1);
}

TEST(Ads, UnsupportedExtensionsDoNothing) {
    std::vector<std::unique_ptr<BannerAds>> banners;
    banners.push_back(std::make_unique<DesktopBannerAds>());
    banners.push_back(std::make_unique<RecordingBannerAds>(false));
    // The same calls go to both kinds, so an unsupported implementation has to accept every one of
    // them quietly and still refuse to show.
    for (auto& b : banners) {
        EXPECT_FALSE(b->isSupported());
        b->setBirthYear(1990);
        b->createBanner(BannerSize::Banner, BannerPosition::BottomCenter, "MainBanner", "u", true);
        b->createInterstitial("i");
        b->showAllBanners();
        EXPECT_FALSE(b->showInterstitial());
    }
    // The cast relies on the order of the push_back calls above: index 1 holds the recording
    // object.
    auto& recording = static_cast<RecordingBannerAds&>(*banners[1]);
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_TRUE(recording.banners().empty());
    EXPECT_EQ(recording.birthYear(), std::nullopt);

    DesktopInterstitialAds desktop;
    EXPECT_FALSE(desktop.isSupported());
    desktop.prepare();
    EXPECT_FALSE(desktop.showInterstitial());
}

TEST(Ads, TheSecondNetworkShowsOnlyWhatItHasPrepared) {
    RecordingInterstitialAds ads;
    InterstitialAds& network = ads;
    network.setAndroidPublisherKey("android-key");
    network.setIosPublisherKey("ios-key");
    // Readiness reported before prepare must not be kept, or the first showInterstitial below
    // would succeed.
    ads.makeReady();  // not prepared yet: nothing is cached
    EXPECT_FALSE(network.showInterstitial());
    network.prepare();
    ads.makeReady();
    EXPECT_TRUE(network.showInterstitial());
    EXPECT_FALSE(network.showInterstitial());
    EXPECT_EQ(ads.androidKey(), "android-key");
    EXPECT_EQ(ads.iosKey(), "ios-key");
    EXPECT_EQ(ads.shownCount(), 1);
    // showInterstitial was called three times, before preparing, once ready and once used up, but
    // only the middle call showed anything.
    EXPECT_EQ(ads.requestCount(), 3);
    EXPECT_EQ(ads.calls().front(), "setAndroidPublisherKey android-key");
}
