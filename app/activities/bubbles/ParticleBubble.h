#pragma once
#include <cstdint>
#include <memory>

#include "activities/bubbles/Bubble.h"
#include "engine/anim/DelayedCallHandle.h"

namespace sprites::bubbles {

// A bubble with a living particle effect inside instead of a baby: a glowing sun, a coloured
// sun or a swirling hole. A touch makes it fizz for a moment before it pops.
class ParticleBubble : public Bubble {
  public:
    static constexpr double kFizzSeconds = 0.77;
    static constexpr float kSpeedAfterPop = 260;

    // `texture` null: the white bubble of the main atlas. `effectIndex` 0 to 5 picks the effect;
    // -1 draws one at the first start and keeps it.
    static std::shared_ptr<ParticleBubble> create(int color = 0xFFFFFF,
                                                  engine::TexturePtr texture = nullptr,
                                                  int effectIndex = -1);

    void startParticle();
    void endParticle();

    static int extractRed(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
    static int extractGreen(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
    static int extractBlue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
    // The whole-number luminance of a colour, 0 to 255.
    static int luminance(std::uint32_t c);

    void onTouch(engine::TouchEvent& event) override;
    void onComplete() override;
    void dispose() override;

    int effectIndex() const { return effectIndex_; }
    bool isEffectRunning() const { return running_; }
    bool recolours() const { return recolour_; }
    bool isFizzing() const { return fizz_.isPending(); }
    engine::ParticleSystem* effect() const { return effect_.get(); }

  protected:
    ParticleBubble() = default;
    void wrapUp() override;

  private:
    void makeEffect();

    std::shared_ptr<engine::ParticleSystem> effect_;
    int effectIndex_ = -1;
    bool running_ = false, recolour_ = false;
    engine::DelayedCallHandle fizz_;
};

}  // namespace sprites::bubbles
