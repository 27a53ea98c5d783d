#pragma once
#include <memory>
#include <string_view>

#include "AssetsParticles.h"

namespace engine {
class ParticleSystem;
}

namespace sprites::bubbles {

// Particle systems for bubbles. A screen may hold hundreds of bubbles, so they share one parsed
// configuration per effect instead of reading their own. Their pictures lie on the babies'
// atlas page beside the shells and babies, so that a whole wave of bubbles, effects and puffs
// of smoke included, draws as one batch.
class BubbleParticles {
  public:
    // The names of the particle pictures on the second atlas.
    static constexpr std::string_view kSun = "ParticleSun", kDot = "ParticleDot",
                                      kSmoke = "ParticleSmoke";

    static std::shared_ptr<engine::ParticleSystem> make(const AssetsParticles::Config& config,
                                                        std::string_view picture);
};

}  // namespace sprites::bubbles
