#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "shell/InsideWindow.h"

namespace engine {
class SpotlightFilter;
namespace text {
class TextField;
}
}  // namespace engine
namespace sprites {
class VDButton;
class ScrollIndicator;
class GuideHand;
}  // namespace sprites

namespace scenes::components {

// The introduction window: a frame, a big title, a scrolling column of paragraphs and a close
// button. Its inner screen switches on like a television warming up: a lit disc grows from the
// centre while a low descending sound plays.
class PopUpTV : public engine::Sprite {
  public:
    // Outer frame tint, inner screen tint, title colour.
    using Colors = std::array<std::uint32_t, 3>;
    static constexpr Colors kDefaultColors{0x29A329, 0x69BF69, 0xA5D9A5};

    // `heights` gives each paragraph's box height (ignored with labels); `func` runs once after
    // the close button has closed the window.
    static std::shared_ptr<PopUpTV> create(std::string title, std::vector<std::string> textArray,
                                           std::vector<float> heights,
                                           std::function<void()> func = {},
                                           std::optional<Colors> colors = std::nullopt,
                                           float scale = 0.96f, bool hasClose = true,
                                           bool useLabels = false);

    // Public so that callers can add to its scroll list.
    InsideWindowPtr windowIn;
    // Whether its guide hand and scroll hint take touches (the hand then opens its tooltip).
    // Inside an activity they do not: a finger on them reaches the play beneath.
    bool hintsTakeTouches = true;

    // The activities' entrance: from just above the stage down to y = 20 with a bounce.
    void dropIn();
    // What the close button does: removes and disposes the window, then calls `func`.
    void close();

    // The warm-up effect while it runs, else null.
    engine::SpotlightFilter* introFilter() const { return introFilter_.get(); }
    engine::text::TextField& titleField() const { return *title_; }
    sprites::VDButton* closeButton() const { return closeBtn_.get(); }
    sprites::ScrollIndicator* scrollHint() const { return scrollHint_.get(); }
    sprites::GuideHand* closeHint() const { return closeHint_.get(); }
    const std::vector<engine::DisplayObjectPtr>& paragraphs() const { return paragraphs_; }

    static constexpr double kSwitchOnDelay = 0.2;
    static constexpr double kWarmUpDelay = 0.2;
    static constexpr double kWarmUpTime = 2.6;
    static constexpr double kCloseHintDelay = 5;
    static constexpr float kLitRadius = 0.7f;
    static constexpr float kDarkRadius = 0.01f;
    // Less overflow than this is not worth a scroll hint.
    static constexpr float kHintOverflow = 20;

  protected:
    PopUpTV() = default;

  private:
    void init(const std::string& title, const std::vector<std::string>& texts,
              const std::vector<float>& heights, std::optional<Colors> colors, float scale,
              bool hasClose, bool useLabels);
    void switchOn();
    void warmedUp();
    void showCloseHint();
    void removeScrollHint();

    std::function<void()> func_;
    engine::ImagePtr outer_;
    std::shared_ptr<engine::text::TextField> title_;
    std::shared_ptr<sprites::VDButton> closeBtn_;
    std::shared_ptr<engine::SpotlightFilter> introFilter_;
    std::shared_ptr<sprites::ScrollIndicator> scrollHint_;
    std::shared_ptr<sprites::GuideHand> closeHint_;
    std::vector<engine::DisplayObjectPtr> paragraphs_;
    bool closed_ = false;
};

using PopUpTVPtr = std::shared_ptr<PopUpTV>;

}  // namespace scenes::components
