#pragma once
// Build-time configuration that is not a setting: who the app is, web addresses and
// advertising identifiers. Everything that leaves the app for the network or the browser is
// named here and nowhere else.
#include "engine/runtime/AppDescriptor.h"

namespace config {

// The app as the engine and the system know it: the maker and name that place its data folder
// (~/.local/share/Vandrel/PlimsyBabyFree/ on Linux), the window's title, and the tag of its
// log lines ("[plimsy] warning: ...").
inline engine::AppDescriptor appDescriptor() {
    return {"Vandrel", "PlimsyBabyFree", "Plimsy Baby Free", "plimsy"};
}

// The maker's web site; the paths below are appended to it.
inline constexpr const char* kMakerSite = "https://www.vandrel.com";
inline constexpr const char* kWebSitePath = "/kinlets/";
inline constexpr const char* kPrivacyPolicyPath = "/html5/privacyPolicy.html";

// Help pages of the settings, on the maker's site.
inline constexpr const char* kGeneralSettingsHelpPath = "/kinlets/site/general-settings.html";
inline constexpr const char* kQuickSettingsHelpPath = "/kinlets/site/quickset-settings.html";
inline constexpr const char* kBalloonSettingsHelpPath = "/kinlets/site/balloons-settings.html";
inline constexpr const char* kBubbleSettingsHelpPath = "/kinlets/site/bubbles-settings.html";
inline constexpr const char* kBubbleMatchSettingsHelpPath =
    "/kinlets/site/bubblematch-settings.html";
inline constexpr const char* kPaintSettingsHelpPath = "/kinlets/site/paint-settings.html";

// Outside articles on child-proofing a device, linked from the welcome screen: the system
// makers' own pages on parental controls and on locking a device to one app.
inline constexpr const char* kChildProofIOS = "https://support.apple.com/en-us/111795";
inline constexpr const char* kChildProofAndroid =
    "https://support.google.com/android/answer/9455138";

// Banner network: the unit the banner "MainBanner" is created with. This is the network's
// published test unit, which serves test advertisements only.
inline constexpr const char* kBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";

// Second (interstitial) network: publisher keys per platform. The iOS key is a test key.
inline constexpr const char* kInterstitialKeyAndroid = "plimsy-android-test-key";
inline constexpr const char* kInterstitialKeyIOS = "plimsy-ios-test-key";

}  // namespace config
