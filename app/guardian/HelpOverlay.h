#pragma once
#include <functional>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class SineWaveFilter;
class Tween;
}  // namespace engine

namespace sprites {

// The full-screen help picture of the settings screen. It opens and closes either by zooming
// from its top-right corner or with a wave that settles and rises again.
class HelpOverlay : public engine::Sprite {
  public:
    // How the overlay reaches the advertising policy of the root (banners hide while the help
    // is open); the root fills it in.
    struct Advertising {
        std::function<bool()> showing;
        std::function<void()> hide;
        std::function<void()> show;
    };
    static Advertising& advertising();

    static std::shared_ptr<HelpOverlay> create(engine::TexturePtr texture = nullptr,
                                               bool zoom = false);

    // Showing and hiding run the opening and closing animations.
    void setVisible(bool visible);

    bool openZoom() const { return zoom_; }
    bool isShowing() const { return showing_; }
    float waveAmplitude() const { return amplitude_; }
    const engine::SineWaveFilter* waveFilter() const { return wave_.get(); }

  protected:
    HelpOverlay() = default;

  private:
    void init(engine::TexturePtr texture, bool zoom);
    void stopAnimation();
    void waveStep(bool opening);

    bool zoom_ = false, showing_ = false;
    std::shared_ptr<engine::Image> picture_;
    std::shared_ptr<engine::SineWaveFilter> wave_;
    float amplitude_ = 0;
    std::shared_ptr<engine::Tween> zoomTween_;
    engine::EventDispatcher::ListenerId frameListener_ = 0;
};

}  // namespace sprites
