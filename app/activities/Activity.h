#pragma once
// The shape the five activities share. To write an activity on it:
//
//   class PlimsyKites : public Activity {
//     public:
//       static std::shared_ptr<PlimsyKites> create() {
//           auto a = std::shared_ptr<PlimsyKites>(new PlimsyKites());
//           a->initActivity(setup());  // backdrop, target effect, menu, first-visit pop-up
//           return a;
//       }
//     protected:
//       void startWave() override;          // put the pieces out (call keepOnTop() after adding)
//       void clearWave() override;          // take every piece and the end display away
//       void onWaveDone() override;         // the end display; schedule(42, [this]{ reset(); })
//   };
//
// Everything an activity makes hangs on the scene: delayed calls and tweens are owned by the
// scene or by the piece they move, so leaving the activity ends all of them. The one step the
// activity waits for (the next piece, the next wave, the end of the end display) goes through
// schedule(), which replaces whatever step was waiting. When its pieces are all gone the
// activity calls waveFinished(); the base holds that back while the introduction is open.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetsParticles.h"
#include "activities/WaterMovement.h"
#include "engine/anim/DelayedCallHandle.h"
#include "shell/PopUpTV.h"
#include "shell/Scene.h"

namespace engine {
class Image;
class ParticleSystem;
class TouchEvent;
namespace text {
class TextField;
}
}  // namespace engine
namespace scenes::components {
class SlideOutTV;
}
namespace scenes::settings {
class SettingControls;
}

namespace scenes {

class Activity : public Scene {
  public:
    // What an activity tells the base about itself.
    struct Setup {
        // The menu: its title and the qualified class name of its settings panel.
        std::string menuTitle;
        std::string panelClassName;
        // The introduction pop-up.
        std::string introTitle;
        std::vector<std::string> introText;
        std::vector<float> introHeights;
        components::PopUpTV::Colors introColors = components::PopUpTV::kDefaultColors;
        // The visit counter raised at every visit; the first visit shows the introduction.
        double (*visitCount)() = nullptr;
        void (*setVisitCount)(double) = nullptr;
        // The effect that follows the first touch, while `targetOn` says so.
        bool (*targetOn)() = nullptr;
        AssetsParticles::Config targetConfig = AssetsParticles::ParticleBlueHoleXML;
        AssetsParticles::Picture targetTexture = AssetsParticles::ParticleBlueHoleTexture;
        float targetScale = 0.7f;
        // Painting plays from the start; the others wait for the first visit's pop-up.
        bool playsDuringIntro = false;
        // The picture of the water under the play (the bubble games), if any: it lies just
        // above the touch backdrop and ripples once startWater() asks for it.
        std::string water;
        // How long after the start the first visit's pop-up drops in, and how long after a
        // reset the next wave begins.
        double introDelay = 0.4;
        double nextWaveDelay = 1;
    };

    // The end display of a finished wave: an effect of the activity's own and the colourful
    // spiral over the whole stage, and the cheer growing in at the middle. A touch on the cheer
    // resets at once; otherwise the reset comes kEndDisplayTime later.
    struct EndDisplay {
        AssetsParticles::Config effect;
        AssetsParticles::Picture effectTexture;
        std::string text;
        float textHeight = 480;
        std::uint32_t textColor = 0x00FF00;
        // A face wider than the box was made for shrinks to fit it.
        bool textShrinks = false;
    };

    static constexpr std::uint32_t kMenuColors[3] = {0x974F39, 0xC79069, 0xFFFFFF};
    static constexpr float kMenuY = 30;
    static constexpr double kEndDisplayTime = 42;

    ~Activity() override;

    components::SlideOutTV& slideOut() const { return *menu_; }
    settings::SettingControls& panel() const;
    engine::ParticleSystem* targetEffect() const { return target_.get(); }
    components::PopUpTV* popUp() const { return popUp_.get(); }
    engine::Image& backdrop() const { return *backdrop_; }
    // The water and its ripple, for an activity that has water.
    engine::Image& background() const { return *water_; }
    const sprites::bubbles::WaterMovement& water() const { return ripple_; }
    // A wave is out (from its start until the next reset).
    bool isPlaying() const { return playing_; }
    bool hasPendingStep() const { return pending_.isPending(); }
    // The end display's cheer and its two effects, while it shows.
    engine::text::TextField* endText() const { return endText_.get(); }
    engine::ParticleSystem* endEffect(int i) const { return endEffects_[i].get(); }

    // Clears the play and starts a new wave a second later.
    void reset();

    void dispose() override;

  protected:
    Activity();
    // Builds the shared parts; every activity's factory calls it first.
    void initActivity(Setup setup);

    // --- hooks -------------------------------------------------------------------------------
    // The parts are built; the activity adds its own fixed elements here.
    virtual void onEnter() {}
    // A new wave (or the play) begins.
    virtual void startWave() = 0;
    // Every touch event on the scene, after the target effect has followed it.
    virtual void onTouch(engine::TouchEvent&) {}
    // The wave is over and nothing hides the play: show the end display.
    virtual void onWaveDone() {}
    // Take the pieces away (the reset's first step, once the end display is gone).
    virtual void clearWave() {}
    // The menu begins to open (the panel is built right after) / to close. Closing resets when
    // the panel asks for it.
    virtual void onMenuOpened() {}
    virtual void onMenuClosed();
    // The activity is leaving; the base then ends everything it owns.
    virtual void onLeave() {}

    // --- services ----------------------------------------------------------------------------
    // The one waiting step: replaces any step waiting already.
    void schedule(double delay, std::function<void()> step);
    void cancelPending();
    // Called by the activity when its pieces are all gone.
    void waveFinished();
    // The menu, then the pop-up, then the target effect to the top (after adding pieces).
    void keepOnTop();
    // Shows the introduction; `runEnd` starts the play when it closes (first visit).
    void showIntro(bool runEnd);
    // The water's ripple, `delay` seconds from now, while the background may move.
    void startWater(double delay);
    // The end display, and its removal (a reset does that too).
    void showEndDisplay(const EndDisplay& display);
    void clearEndDisplay();
    bool disposed() const { return isDisposed(); }

  private:
    void beginWave();
    void introClosed(bool runEnd);
    void makeTargetEffect();
    void removeTargetEffect();
    void followTouch(engine::TouchEvent& e);

    Setup setup_;
    std::shared_ptr<engine::Image> backdrop_;
    std::shared_ptr<engine::Image> water_;
    sprites::bubbles::WaterMovement ripple_;
    std::shared_ptr<engine::ParticleSystem> target_;
    std::shared_ptr<components::SlideOutTV> menu_;
    std::shared_ptr<components::PopUpTV> popUp_;
    std::shared_ptr<engine::ParticleSystem> endEffects_[2];
    std::shared_ptr<engine::text::TextField> endText_;
    engine::DelayedCallHandle pending_;
    bool playing_ = false;
    bool waveDonePending_ = false;
};

}  // namespace scenes
