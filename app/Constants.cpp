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
    static const bool hiRes = isHiResWidth(engine::Capabilities::shared().screenResolutionX());
    return hiRes;
}
