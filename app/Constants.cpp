#include "Constants.h"

#include "Config.h"
#include "engine/runtime/Capabilities.h"

const char* const Constants::bannerAdUnitId = config::kBannerAdUnitId;
const char* const Constants::interstitialKeyAndroid = config::kInterstitialKeyAndroid;
const char* const Constants::interstitialKeyIOS = config::kInterstitialKeyIOS;

bool Constants::isHiResWidth(std::optional<int> screenWidth) {
    return screenWidth.value_or(0) > 1920;
}

bool Constants::isHiRes() {
    // Kept once the screen is known; asked again while the video system cannot tell yet.
    static std::optional<bool> hiRes;
    if (!hiRes) {
        auto width = engine::Capabilities::shared().screenResolutionX();
        if (!width) return false;
        hiRes = isHiResWidth(width);
    }
    return *hiRes;
}
