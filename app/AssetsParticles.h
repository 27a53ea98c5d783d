#pragma once
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

// The built-in particle configurations (particle designer XML) and the pictures they are drawn
// with. Each screen makes its own copies; nothing here is shared.
class AssetsParticles {
  public:
    struct Config {
        std::string_view file;  // "particles/<name>.pex"
        // The XML text; std::runtime_error naming the file when it is missing.
        std::string xml() const;
    };
    struct Picture {
        std::string_view file;  // "particles/<name>.png"
        engine::TexturePtr create() const;
    };

    static constexpr Config ParticleSunColorfulXML{"particles/sunColorful.pex"};
    static constexpr Config ParticleSunOneColorXML{"particles/sunOneColor.pex"};
    static constexpr Config ParticleSunXML{"particles/sun.pex"};
    static constexpr Config ParticleBalloonXML{"particles/balloons.pex"};
    static constexpr Config ParticleColorfulSpiralXML{"particles/colorfulSpiral.pex"};
    static constexpr Config ParticleColorFireFliesXML{"particles/colorFireFlies.pex"};
    static constexpr Config ParticleflyingStarsXML{"particles/flyingStars.pex"};
    static constexpr Config ParticleBlueHoleXML{"particles/particleBlueHole.pex"};
    static constexpr Config ParticleGreenHoleXML{"particles/particleGreenHole.pex"};
    static constexpr Config ParticleDrugsXML{"particles/drugs.pex"};
    static constexpr Config ParticleExplosionXML{"particles/explosion.pex"};
    static constexpr Config ParticleSmokeSwirleXML{"particles/smokeswirle.pex"};

    static constexpr Picture ParticleSunTexture{"particles/sun_particle.png"};
    static constexpr Picture ParticleBalloonTexture{"particles/balloonTexture.png"};
    static constexpr Picture ParticleColorfulSpiralTexture{"particles/colorfulSpiral.png"};
    static constexpr Picture ParticleBubbleTexture{"particles/bubbleTexture.png"};
    static constexpr Picture ParticleStarsTexture{"particles/Star.png"};
    // The explosion and the holes share one picture file.
    static constexpr Picture ParticleBlueHoleTexture{"particles/texture.png"};
    static constexpr Picture ParticleExplosionTexture{"particles/texture.png"};
    static constexpr Picture ParticleDrugsTexture{"particles/drugs_particle.png"};
    static constexpr Picture ParticleSmokeTexture{"particles/smoke.png"};

    // Start-up check: every configuration and picture is built in (std::runtime_error naming
    // the first missing file).
    static void verify();
};
