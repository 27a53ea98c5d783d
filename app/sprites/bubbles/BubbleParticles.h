#pragma once
#include <memory>

#include "AssetsParticles.h"

namespace engine {
class ParticleSystem;
}

namespace sprites::bubbles {

// Particle systems for bubbles. A screen may hold hundreds of bubbles, so they share one parsed
// configuration and one picture per effect instead of reading and decoding their own.
class BubbleParticles {
  public:
    static std::shared_ptr<engine::ParticleSystem> make(const AssetsParticles::Config& config,
                                                        const AssetsParticles::Picture& picture);
};

}  // namespace sprites::bubbles
