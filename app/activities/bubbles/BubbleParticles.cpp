/*
 * Creates a particle system from a configuration that is parsed on the first request for its file
 * and looked up on later ones, with a picture from the second atlas.
 */
#include "activities/bubbles/BubbleParticles.h"

#include <map>
#include <string>

#include "Assets.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureAtlas.h"

namespace sprites::bubbles {

std::shared_ptr<engine::ParticleSystem> BubbleParticles::make(
    const AssetsParticles::Config& config, std::string_view picture) {
    // Configurations are plain data and kept.
    static std::map<std::string, engine::ParticleConfig, std::less<>> configs;

    // The file name alone is the key, so two configurations under one name would both get
    // whichever was parsed first.
    auto c = configs.find(config.file);
    if (c == configs.end())
        c = configs
                .emplace(std::string(config.file),
                         engine::ParticleConfig::fromXml(config.xml(), std::string(config.file)))
                .first;
    return engine::ParticleSystem::create(c->second,
                                          Assets::getAtlas2()->getTexture(std::string(picture)));
}

}  // namespace sprites::bubbles
