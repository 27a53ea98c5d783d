/*
 * Builds a particle system from a configuration parsed once per file name and a texture reused
 * while something still holds it.
 */
#include "sprites/bubbles/BubbleParticles.h"

#include <map>
#include <string>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"

namespace sprites::bubbles {

std::shared_ptr<engine::ParticleSystem> BubbleParticles::make(
    const AssetsParticles::Config& config, const AssetsParticles::Picture& picture) {
    // Configurations are plain data and kept; pictures are shared while any system uses them.
    static std::map<std::string, engine::ParticleConfig, std::less<>> configs;
    // Weak entries let a texture go with its last user; the name stays.
    static std::map<std::string, std::weak_ptr<engine::Texture>, std::less<>> pictures;

    auto c = configs.find(config.file);
    if (c == configs.end())
        c = configs
                .emplace(std::string(config.file),
                         engine::ParticleConfig::fromXml(config.xml(), std::string(config.file)))
                .first;
    // A new name gets an empty slot, whose lock() gives null just as an expired one does, so both
    // load the picture below.
    auto& slot = pictures[std::string(picture.file)];
    auto texture = slot.lock();
    if (!texture) {
        texture = picture.create();
        slot = texture;
    }
    return engine::ParticleSystem::create(c->second, std::move(texture));
}

}  // namespace sprites::bubbles
