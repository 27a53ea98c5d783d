#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "activities/Activity.h"
#include "activities/paint/PaintCanvas.h"
#include "engine/anim/DelayedCallHandle.h"

namespace engine {
class ParticleSystem;
class TouchEvent;
}  // namespace engine
namespace sprites {
class VDButton;
}
namespace scenes::settings {
class PaintSettings;
}

namespace scenes {

// Finger painting on a chalkboard: every finger paints in its own colour, up to ten at once
// (and more, if the device reports them), or wipes the paint away in erase mode. Sparkles
// follow the first two fingers in their colours. The painting stays until it is erased or
// cleared from the menu: it is written to disk shortly after the last stroke (and whenever the
// app may not come back) and is on the chalkboard again at the next visit. "New Painting" in the
// menu puts it in the parent's gallery and gives a clean chalkboard.
class TenFingerPaint : public Activity {
  public:
    static constexpr float kCanvasWidth = 960, kCanvasHeight = 540;
    // A fast finger leaves a line of prints this fraction of the brush's width apart.
    static constexpr float kGapSpacing = 0.25f;
    // The most prints one finger adds between two events (a jump across the whole stage with
    // the finest brush needs about 500).
    static constexpr int kMaxGapPrints = 2000;
    static constexpr float kEffectSpeedPerSize = 28;
    static constexpr std::uint32_t kFirstColorAtStart = 0x00FFFF;
    // The painting is saved this long after the last stroke, and at the latest this long after
    // the first stroke not yet saved (a child who never stops still has it kept).
    static constexpr double kSaveDelay = 0.4, kSaveAtLatest = 5;
    // The mouse's touch; with the control key held it paints a mirror image too.
    static constexpr int kMouseId = 0;
    bool isMirroring() const { return mirroring_; }

    static std::shared_ptr<TenFingerPaint> create();
    ~TenFingerPaint() override;

    sprites::PaintCanvas& canvas() const { return *canvas_; }
    std::weak_ptr<engine::RenderTexture> canvasSurface() const;
    sprites::VDButton& modeButton() const { return *modeBtn_; }
    bool isErasing() const { return erasing_; }
    // The brush picture prints are made with.
    const engine::TexturePtr& brush() const { return brush_; }
    // The two sparkle effects (null until made).
    engine::ParticleSystem* firstEffect() const { return effects_[0].get(); }
    engine::ParticleSystem* secondEffect() const { return effects_[1].get(); }
    // The colour a finger paints in, while it is down.
    std::optional<std::uint32_t> fingerColor(int touchId) const;
    settings::PaintSettings* paintPanel() const;

    // Whether the chalkboard holds paint not yet handed to the disk.
    bool hasUnsavedPaint() const { return unsaved_; }
    // Hands the painting to the disk's writer now (when it changed since the last time).
    void savePainting();
    // The same without holding up the frame: now when the GPU has nothing left to draw into
    // the painting, else at the next frame's start, before its fingers paint.
    void savePaintingSoon();
    // A save waits for the next frame.
    bool isSavePending() const { return idleSaveCall_.isPending(); }
    // How the painting came back at the start of the visit.
    enum class Restored { Fresh, Kept, Damaged };
    Restored restored() const { return restored_; }

    // The mode button's press: paint <-> erase.
    void toggleMode();
    // What a closing of the menu applies: a confirmed clear, the brush size, the effects.
    void applyMenu();

    // The colour of finger `n` (1, 2, ...) from the settings: the eleventh takes the first's
    // again, and so on round the ten.
    static std::uint32_t settingColor(int n);

  protected:
    TenFingerPaint() = default;

    void onEnter() override;
    void startWave() override {}
    void onTouch(engine::TouchEvent& e) override;
    void onMenuOpened() override;
    void onMenuClosed() override;
    void onLeave() override;

  private:
    struct Finger {
        std::uint32_t color = 0xFFFFFF;
        float lastX = 0, lastY = 0;
        bool printed = false;
    };
    void makeBrush();
    void keepLabelOnOneLine();
    void makeEffects();
    void paintTouches(const engine::TouchEvent& e);
    void moveEffects(const engine::TouchEvent& e);
    void colorEffects(int touchesOnCanvas, std::optional<std::uint32_t> first,
                      std::optional<std::uint32_t> second);
    void addGapPrints(const Finger& f, float x, float y);
    void restorePainting();
    void paintChanged();

    std::shared_ptr<engine::Image> chalkboard_;
    sprites::PaintCanvasPtr canvas_;
    std::shared_ptr<sprites::VDButton> modeBtn_;
    std::array<std::shared_ptr<engine::ParticleSystem>, 2> effects_;
    engine::TexturePtr brush_;
    bool erasing_ = false;
    bool mirroring_ = false;
    std::uint32_t firstColor_ = kFirstColorAtStart;
    std::unordered_map<int, Finger> fingers_;
    std::vector<sprites::PaintCanvas::Dab> dabs_;
    bool unsaved_ = false;
    Restored restored_ = Restored::Fresh;
    engine::DelayedCallHandle saveCall_, latestSaveCall_, idleSaveCall_;
};

}  // namespace scenes
