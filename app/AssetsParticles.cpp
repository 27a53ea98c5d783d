/*
 * Hands out the built-in particle configurations as text and their pictures as textures, and
 * checks at start-up that the listed files exist. Both kinds are read through Assets::builtIn,
 * which throws for a missing file.
 */
#include "AssetsParticles.h"

#include <array>

#include "Assets.h"

namespace {

// Only verify reads this table and the next, so an entry left out still loads but is not checked
// at start-up.
constexpr std::array<const AssetsParticles::Config*, 12> kConfigs = {
    &AssetsParticles::ParticleSunColorfulXML,
    &AssetsParticles::ParticleSunOneColorXML,
    &AssetsParticles::ParticleSunXML,
    &AssetsParticles::ParticleBalloonXML,
    &AssetsParticles::ParticleColorfulSpiralXML,
    &AssetsParticles::ParticleColorFireFliesXML,
    &AssetsParticles::ParticleflyingStarsXML,
    &AssetsParticles::ParticleBlueHoleXML,
    &AssetsParticles::ParticleGreenHoleXML,
    &AssetsParticles::ParticleDrugsXML,
    &AssetsParticles::ParticleExplosionXML,
    &AssetsParticles::ParticleSmokeSwirleXML,
};

constexpr std::array<const AssetsParticles::Picture*, 9> kPictures = {
    &AssetsParticles::ParticleSunTexture,
    &AssetsParticles::ParticleBalloonTexture,
    &AssetsParticles::ParticleColorfulSpiralTexture,
    &AssetsParticles::ParticleBubbleTexture,
    &AssetsParticles::ParticleStarsTexture,
    &AssetsParticles::ParticleBlueHoleTexture,
    &AssetsParticles::ParticleExplosionTexture,
    &AssetsParticles::ParticleDrugsTexture,
    &AssetsParticles::ParticleSmokeTexture,
};

}  // namespace

std::string AssetsParticles::Config::xml() const {
    auto bytes = Assets::builtIn(file);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

engine::TexturePtr AssetsParticles::Picture::create() const {
    auto bytes = Assets::builtIn(file);
    return engine::Texture::fromStaticPng(bytes.data(), bytes.size(), 1, std::string(file));
}

void AssetsParticles::verify() {
    // Presence is all that is checked: no XML is parsed and no picture decoded. The file
    // particles/texture.png is looked up twice, because two entries name it.
    for (const Config* c : kConfigs) Assets::builtIn(c->file);
    for (const Picture* p : kPictures) Assets::builtIn(p->file);
}
