#pragma once
#include <optional>
#include <string>

// Shared constants of the app: the logical stage, tooltip help counts, the fallback version
// and the advertising identifiers (from Config.h).
class Constants {
  public:
    static constexpr float StageWidth = 960;
    static constexpr float StageHeight = 540;
    static constexpr float CenterX = StageWidth / 2;
    static constexpr float CenterY = StageHeight / 2;
    // The top edge of the banner at the bottom centre; nothing of a screen's own belongs below
    // it there (a real network's banner is drawn over the app).
    static constexpr float BannerTop = 460;

    // How many tooltips per run carry the tooltip note; a variable on purpose.
    static inline int TOOLTIPHELPTIMES = 3;

    // Used until the descriptor's version has been read.
    static constexpr const char* appVersion = "1.0.6";

    static const char* const bannerAdUnitId;
    static const char* const interstitialKeyAndroid;
    static const char* const interstitialKeyIOS;

    // The device screen is wider than 1920 pixels; decided on the first call that can see the
    // screen and kept, so every screen of a run agrees.
    static bool isHiRes();
    // The rule itself, for a screen width in pixels (unknown counts as not high resolution).
    static bool isHiResWidth(std::optional<int> screenWidth);
};
