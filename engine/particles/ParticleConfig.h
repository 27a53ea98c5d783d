#pragma once
#include <string>
#include <string_view>

#include "engine/particles/ColorArgb.h"
#include "engine/render/BlendMode.h"

namespace engine {

// Everything a particle-designer file (.pex, root <particleEmitterConfig>) describes. Positions
// and angles are in the stage's frame: y grows downwards, so an angle of 90 degrees points down
// and a positive gravity y pulls down. Every "...Variance" is a +/- range around its value.
struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 100;
    float lifespan = 1, lifespanVariance = 0;                                        // seconds
    float startSize = 20, startSizeVariance = 0, endSize = 20, endSizeVariance = 0;  // units
    float emitAngle = 0, emitAngleVariance = 0;                                      // degrees
    float startRotation = 0, startRotationVariance = 0;                              // degrees
    float endRotation = 0, endRotationVariance = 0;
    float sourceX = 0, sourceY = 0;  // the emitter position the file was made with
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float duration = -1;  // seconds of emission for start(); not positive: for ever

    // Gravity emitter
    float speed = 100, speedVariance = 0;  // units per second
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial emitter: particles circle the emitter, their radius going from max to min.
    float maxRadius = 100, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

    ColorArgb startColor{1, 1, 1, 1}, startColorVariance{};
    ColorArgb endColor{1, 1, 1, 0}, endColorVariance{};

    // GL blend factors as written in the file (GL_ONE = 1, GL_SRC_ALPHA = 770, ...).
    int blendFactorSource = 1, blendFactorDestination = 771;

    // Particles born per second: a full set over one life span.
    float emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }
    // Our blend mode for the file's factors. Our colours are premultiplied, so GL_SRC_ALPHA and
    // GL_ONE as source mean the same; the destination factor tells the modes apart.
    BlendMode blendMode() const;

    // Parses particle-designer XML; `name` (the file) is named in every error. Missing elements
    // keep their defaults; malformed XML or a value that is not a number throws
    // std::runtime_error.
    static ParticleConfig fromXml(std::string_view xml, const std::string& name);
    static ParticleConfig fromFile(const std::string& path);
};

}  // namespace engine
