#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObject.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// Particles from one texture, drawn as one batch. The system moves only while it is on a
// juggler (it is its own owner there: disposing it takes it off); put on the stage (itself or
// with a parent) it goes on the stage's juggler by itself, and taken off the stage it leaves
// it, so an effect needs no juggler handling of its own; an effect that waits between uses is
// paused rather than taken off. Particle positions live in the
// system's own space; its position, scale and alpha act on all of them. Memory for the maximum
// number of particles is taken once, so a running system allocates nothing per frame.
class ParticleSystem : public DisplayObject, public Animatable {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // Throws std::logic_error when the texture is null.
    static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config, TexturePtr texture);
    // Parses particle-designer XML (errors name `name`) or a .pex file.
    static std::shared_ptr<ParticleSystem> fromXml(std::string_view xml, TexturePtr texture,
                                                   const std::string& name);
    static std::shared_ptr<ParticleSystem> fromFile(const std::string& path, TexturePtr texture);

    // Emits for the configuration's duration (for ever when it has none) or for `seconds`.
    void start();
    void start(double seconds);
    // Ends emission; living particles fade out by themselves unless cleared.
    void stop(bool clearParticles = false);
    void clear();
    bool isEmitting() const { return emissionTime_ > 0; }
    // A paused system stays where it is on the clock but neither ages nor emits; its particles
    // hold still until it is resumed.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    int numParticles() const { return static_cast<int>(count_); }
    int capacity() const { return config_.maxParticles; }

    // Where new particles are born, in the system's space (the file's sourcePosition at first).
    float emitterX() const { return emitterX_; }
    float emitterY() const { return emitterY_; }
    void setEmitterX(float x) { emitterX_ = x; }
    void setEmitterY(float y) { emitterY_ = y; }
    void setEmitterPosition(float x, float y) {
        emitterX_ = x;
        emitterY_ = y;
    }

    // Settings for particles born from now on.
    const ColorArgb& startColor() const { return config_.startColor; }
    const ColorArgb& startColorVariance() const { return config_.startColorVariance; }
    const ColorArgb& endColor() const { return config_.endColor; }
    const ColorArgb& endColorVariance() const { return config_.endColorVariance; }
    void setStartColor(const ColorArgb& c) { config_.startColor = c; }
    void setStartColorVariance(const ColorArgb& c) { config_.startColorVariance = c; }
    void setEndColor(const ColorArgb& c) { config_.endColor = c; }
    void setEndColorVariance(const ColorArgb& c) { config_.endColorVariance = c; }
    float speed() const { return config_.speed; }
    void setSpeed(float unitsPerSecond) { config_.speed = unitsPerSecond; }
    float speedVariance() const { return config_.speedVariance; }
    void setSpeedVariance(float v) { config_.speedVariance = v; }
    float lifespan() const { return config_.lifespan; }
    void setLifespan(float seconds) { config_.lifespan = seconds; }
    float gravityX() const { return config_.gravityX; }
    float gravityY() const { return config_.gravityY; }
    void setGravity(float x, float y) {
        config_.gravityX = x;
        config_.gravityY = y;
    }
    // Every other setting; changing maxParticles here has no effect (use setMaxParticles).
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    // Reserves room for `n` particles (this allocates); extra living particles are dropped.
    void setMaxParticles(int n);

    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr texture);

    // The random source; the same seed gives the same particles.
    void setSeed(std::uint32_t seed);
    // Seeds given to systems made from now on, one after another (for repeatable runs).
    static void setDefaultSeed(std::uint32_t seed);

    // Animatable
    void advanceTime(double seconds) override;
    bool isComplete() const override { return false; }
    LifeToken owner() const override { return lifeToken(); }

    // DisplayObject: the bounds of the living particles (the emitter point when there are none);
    // particles never take touches.
    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(Painter& painter) override;

  protected:
    ParticleSystem(const ParticleConfig& config, TexturePtr texture);

  private:
    struct Particle {
        float x, y, startX, startY;
        float velocityX, velocityY;
        float radialAcceleration, tangentialAcceleration;
        float emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
        float rotation, rotationDelta;
        float scale, scaleDelta;
        ColorArgb color, colorDelta;
        float currentTime, totalTime;
    };
    float random();  // uniform in [-1, 1)
    bool initParticle(Particle& p);
    void advanceParticle(Particle& p, float seconds);

    ParticleConfig config_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::size_t count_ = 0;
    float emitterX_, emitterY_;
    double emissionTime_ = 0, frameTime_ = 0;
    bool paused_ = false;
    std::uint64_t rng_ = 0;
    static std::uint64_t nextSeed_;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace engine
