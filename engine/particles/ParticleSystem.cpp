/*
 * Simulates the particles of one emitter and draws them as textured quads in a single call. The
 * living ones fill the first count_ slots of a pool of fixed size, in no lasting order. Each
 * advanceTime first ages them and drops the dead, then creates new ones while emissionTime_ lasts,
 * with frameTime_ carrying the time owed to births from step to step. render only reads that state
 * and writes the visible quads into a vertex buffer sized along with the pool.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

// Shared by all systems: each new one takes the next number, so two with the same configuration
// still look different. After setDefaultSeed, creating systems in the same order gives them the
// same seeds again.
std::uint64_t ParticleSystem::nextSeed_ = 0x5EEDu;

ParticleSystem::ParticleSystem(const ParticleConfig& config, TexturePtr texture)
    : config_(config),
      texture_(std::move(texture)),
      emitterX_(config.sourceX),
      emitterY_(config.sourceY) {
    if (!texture_) throw std::logic_error("ParticleSystem: the texture is null");
    setSeed(static_cast<std::uint32_t>(nextSeed_++));
    setMaxParticles(config.maxParticles);
    setBlendMode(config.blendMode());
    setTouchable(false);
}

// The listeners are added here and not in the constructor because they need the shared_ptr that
// owns the system. The first holds it weakly: a strong pointer inside the system's own listener
// would keep the system alive for ever.
std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config,
                                                       TexturePtr texture) {
    auto system = std::shared_ptr<ParticleSystem>(new ParticleSystem(config, std::move(texture)));
    // On the stage it runs on the stage's juggler; taken off, it stops there.
    std::weak_ptr<ParticleSystem> weak = system;
    system->addEventListener(Event::ADDED_TO_STAGE, [weak](Event&) {
        if (auto s = weak.lock())
            if (Stage* stage = s->stage()) stage->juggler().add(s);
    });
    ParticleSystem* raw = system.get();
    // Relies on stage() still giving the old stage while this event is sent; otherwise the juggler
    // would keep the system.
    system->addEventListener(Event::REMOVED_FROM_STAGE, [raw](Event&) {
        if (Stage* stage = raw->stage()) stage->juggler().remove(raw);
    });
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(std::string_view xml, TexturePtr texture,
                                                        const std::string& name) {
    return create(ParticleConfig::fromXml(xml, name), std::move(texture));
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromFile(const std::string& path,
                                                         TexturePtr texture) {
    return create(ParticleConfig::fromFile(path), std::move(texture));
}

void ParticleSystem::setDefaultSeed(std::uint32_t seed) {
    nextSeed_ = seed;
}

// The multiplier is odd, so no two seeds lead to the same state.
void ParticleSystem::setSeed(std::uint32_t seed) {
    // splitmix64 state; any seed (0 too) gives a good sequence.
    rng_ = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(seed) * 0xD1B54A32D192ED03ull);
}

// Returns a value from -1 up to but not including 1, to be multiplied by a variance. The top 24
// bits, 0 to 16777215, fit a float exactly; 8388608 gives 0. Each call moves the state on, so the
// order of calls in initParticle is part of what a seed produces.
float ParticleSystem::random() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (2.f / 16777216.f) - 1.f;
}

// Sizes the pool and its four vertices per particle, so that advancing and rendering need not grow
// them. Going from 100 to 40 with 70 alive keeps the first 40 slots. The emission rate changes as
// well, since it is derived from maxParticles.
void ParticleSystem::setMaxParticles(int n) {
    if (n < 0) throw std::logic_error("ParticleSystem: maxParticles must not be negative");
    config_.maxParticles = n;
    particles_.resize(static_cast<std::size_t>(n));
    particles_.shrink_to_fit();
    vertices_.resize(static_cast<std::size_t>(n) * 4);
    vertices_.shrink_to_fit();
    if (count_ > particles_.size()) {
        count_ = particles_.size();
        setRequiresRedraw();
    }
}

void ParticleSystem::setTexture(TexturePtr texture) {
    if (!texture) throw std::logic_error("ParticleSystem: the texture is null");
    texture_ = std::move(texture);
    setRequiresRedraw();
}

void ParticleSystem::start() {
    start(config_.duration > 0 ? static_cast<double>(config_.duration) : kForever);
}

void ParticleSystem::start(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    // A start during emission only replaces the time left; the births keep their rhythm.
    if (emissionTime_ <= 0) frameTime_ = 0;
    emissionTime_ = seconds;
}

// Without clearParticles the living particles play out their lives, as advanceTime ages them
// whether or not anything is emitted.
void ParticleSystem::stop(bool clearParticles) {
    emissionTime_ = 0;
    frameTime_ = 0;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    if (count_ == 0) return;
    count_ = 0;
    setRequiresRedraw();
}

// Fills a pool slot with a newborn particle but leaves count_ to the caller. All random numbers
// are drawn whichever emitter type is set, so both types use up the same amount of the sequence.
bool ParticleSystem::initParticle(Particle& p) {
    const ParticleConfig& c = config_;
    float life = c.lifespan + c.lifespanVariance * random();
    // A variance as large as the life span can give zero or less. Such a birth is dropped, which
    // also protects the divisions by `life` below.
    if (!(life > 0)) return false;
    p.currentTime = 0;
    p.totalTime = life;
    p.x = emitterX_ + c.sourceVarianceX * random();
    p.y = emitterY_ + c.sourceVarianceY * random();
    // The emitter's position and not the scattered birth place: radial and tangential acceleration
    // work around this point, even if the emitter moves later.
    p.startX = emitterX_;
    p.startY = emitterY_;

    float angle = (c.emitAngle + c.emitAngleVariance * random()) * kDegrees;
    float speed = c.speed + c.speedVariance * random();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random();
    p.tangentialAcceleration =
        c.tangentialAcceleration + c.tangentialAccelerationVariance * random();

    float startRadius = c.maxRadius + c.maxRadiusVariance * random();
    float endRadius = c.minRadius + c.minRadiusVariance * random();
    p.emitRadius = startRadius;
    p.emitRadiusDelta = (endRadius - startRadius) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = (c.rotatePerSecond + c.rotatePerSecondVariance * random()) * kDegrees;
    // Replaces the scattered position above. At angle 0 and radius 100 the particle starts 100
    // units to the left of the emitter, because the offset is subtracted.
    if (c.emitterType == ParticleConfig::EmitterType::Radial) {
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    }

    float textureWidth = std::max(texture_->width(), 1.f);
    float startSize = std::max(0.1f, c.startSize + c.startSizeVariance * random());
    float endSize = std::max(0.1f, c.endSize + c.endSizeVariance * random());
    // Sizes are widths in units, turned into a factor of the texture width: size 20 on a 32 wide
    // texture is 0.625. Growing to 40 over 2 seconds then adds 0.3125 per second and ends at 1.25.
    p.scale = startSize / textureWidth;
    p.scaleDelta = (endSize - startSize) / life / textureWidth;

    auto vary = [this](const ColorArgb& base, const ColorArgb& var) {
        ColorArgb out;
        out.red = base.red + var.red * random();
        out.green = base.green + var.green * random();
        out.blue = base.blue + var.blue * random();
        out.alpha = base.alpha + var.alpha * random();
        return out;
    };
    ColorArgb start = vary(c.startColor, c.startColorVariance);
    ColorArgb end = vary(c.endColor, c.endColorVariance);
    p.color = start;
    p.colorDelta = {(end.red - start.red) / life, (end.green - start.green) / life,
                    (end.blue - start.blue) / life, (end.alpha - start.alpha) / life};

    float startRotation = (c.startRotation + c.startRotationVariance * random()) * kDegrees;
    float endRotation = (c.endRotation + c.endRotationVariance * random()) * kDegrees;
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / life;
    return true;
}

// Moves one particle on by `s` seconds. Radial particles are placed around the emitter's present
// position and so follow it when it moves; gravity particles fly on by their own velocity.
void ParticleSystem::advanceParticle(Particle& p, float s) {
    p.currentTime += s;
    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * s;
        p.emitRadius += p.emitRadiusDelta * s;
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        float dx = p.x - p.startX, dy = p.y - p.startY;
        // The lower limit avoids a division by zero for a particle exactly on its start point,
        // which then gets gravity alone.
        float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        float rx = dx / dist, ry = dy / dist;
        // The tangential direction is the radial one turned by a quarter, (-ry, rx): to the right
        // of the start point a positive value pushes down.
        float ax = config_.gravityX + rx * p.radialAcceleration - ry * p.tangentialAcceleration;
        float ay = config_.gravityY + ry * p.radialAcceleration + rx * p.tangentialAcceleration;
        p.velocityX += ax * s;
        p.velocityY += ay * s;
        p.x += p.velocityX * s;
        p.y += p.velocityY * s;
    }
    p.scale += p.scaleDelta * s;
    p.rotation += p.rotationDelta * s;
    p.color.red += p.colorDelta.red * s;
    p.color.green += p.colorDelta.green * s;
    p.color.blue += p.colorDelta.blue * s;
    p.color.alpha += p.colorDelta.alpha * s;
}

void ParticleSystem::advanceTime(double seconds) {
    if (paused_ || !(seconds > 0)) return;
    const bool had = count_ > 0;
    const float s = static_cast<float>(seconds);
    // Age the living; the dead swap with the last one.
    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        if (p.currentTime + s >= p.totalTime) {
            // The last living particle fills the gap, and `i` stays put so that it gets its own
            // turn. With 5 alive and slot 1 dying, slot 4 is copied to slot 1 and count_ becomes
            // 4.
            p = particles_[--count_];
            continue;
        }
        advanceParticle(p, s);
        ++i;
    }
    if (emissionTime_ > 0) {
        const double rate = config_.emissionRate();
        if (rate > 0) {
            const double between = 1 / rate;
            // Only the part of the step in which emission still runs counts. At 100 births per
            // second a first step of 0.025 makes particles aged 0.025, 0.015 and 0.005 and leaves
            // -0.005, so the next is due 0.005 seconds into the following step.
            frameTime_ += std::min(seconds, emissionTime_);
            // Each birth happened `frameTime_` ago, so it has moved on that far already.
            while (frameTime_ > 0) {
                if (count_ < particles_.size()) {
                    Particle& p = particles_[count_];
                    if (initParticle(p)) {
                        float age = static_cast<float>(std::min(frameTime_, seconds));
                        if (age < p.totalTime) {
                            advanceParticle(p, age);
                            ++count_;
                        }
                    }
                }
                // Paid even when the pool is full or the birth failed, so the loop ends and no
                // backlog bursts out once slots are free.
                frameTime_ -= between;
            }
        }
        if (emissionTime_ != kForever) emissionTime_ = std::max(0.0, emissionTime_ - seconds);
        // Forgets the remainder, so that the next start gives birth at once.
        if (emissionTime_ <= 0) frameTime_ = 0;
    }
    // `had` covers the step in which the last particles die: they must still be wiped from the
    // picture.
    if (had || count_ > 0) setRequiresRedraw();
}

// With no particles this is an empty rectangle at the emitter, so the system still has a place.
// Otherwise the box is built in local units and transformed as a whole at the end.
Rect ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    if (count_ == 0) {
        Point e = m.transform(emitterX_, emitterY_);
        return {e.x, e.y, 0, 0};
    }
    // A circle around each particle holds its quad at any rotation.
    const float reach = 0.5f * std::hypot(texture_->width(), texture_->height());
    float l = particles_[0].x, t = particles_[0].y, r = l, b = t;
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        float e = reach * std::max(0.f, p.scale);
        l = std::min(l, p.x - e);
        r = std::max(r, p.x + e);
        t = std::min(t, p.y - e);
        b = std::max(b, p.y + e);
    }
    return m.transformRect({l, t, r - l, b - t});
}

void ParticleSystem::render(Painter& painter) {
    if (count_ == 0) return;
    float uv[8];
    texture_->cornerUVs(uv);
    // Corners of the drawn region around the particle's centre (trimmed frames keep their place).
    const Rect dr = texture_->drawRect();
    const float hw = texture_->width() / 2, hh = texture_->height() / 2;
    // The corners run top left, top right, bottom left, bottom right, and are paired by index with
    // the UVs.
    const float xs[4] = {dr.x - hw, dr.right() - hw, dr.x - hw, dr.right() - hw};
    const float ys[4] = {dr.y - hh, dr.y - hh, dr.bottom() - hh, dr.bottom() - hh};
    // A particle whose quad lies wholly outside what the target shows is left out: it would
    // colour no pixel. The quad at any rotation stays within `reach` of its centre, and the
    // matrix stretches that at most by the sums below along each axis.
    float reach = 0;
    // The farthest corner decides, since the drawn region of a trimmed frame need not be centred.
    for (int k = 0; k < 4; ++k) reach = std::max(reach, std::hypot(xs[k], ys[k]));
    const Matrix& m = painter.state().matrix;
    const float reachX = reach * (std::abs(m.a) + std::abs(m.c));
    const float reachY = reach * (std::abs(m.b) + std::abs(m.d));
    const Rect area = painter.visibleArea();
    Vertex* out = vertices_.data();
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        const float sc = std::max(0.f, p.scale);
        // The matrix serves only the visibility test; the vertices written below stay in local
        // units.
        const float cx = m.a * p.x + m.c * p.y + m.tx, cy = m.b * p.x + m.d * p.y + m.ty;
        if (cx + reachX * sc <= area.x || cx - reachX * sc >= area.right() ||
            cy + reachY * sc <= area.y || cy - reachY * sc >= area.bottom())
            continue;
        const std::uint32_t rgb = p.color.toRgb();
        const float alpha = clamp01(p.color.alpha);
        // Sine and cosine already carry the scale, and unrotated particles skip the trigonometry.
        float cs = sc, sn = 0;
        if (p.rotation != 0) {
            cs = std::cos(p.rotation) * sc;
            sn = std::sin(p.rotation) * sc;
        }
        for (int k = 0; k < 4; ++k) {
            // Indexed by `drawn` and not `i`, so skipped particles leave no gaps in the buffer
            // handed to the painter.
            Vertex& v = out[drawn * 4 + k];
            v.x = p.x + cs * xs[k] - sn * ys[k];
            v.y = p.y + sn * xs[k] + cs * ys[k];
            v.u = uv[k * 2];
            v.v = uv[k * 2 + 1];
            v.rgb = rgb;
            v.alpha = alpha;
        }
        ++drawn;
    }
    if (drawn > 0) painter.drawQuads(out, drawn, texture_.get(), true);
}

}  // namespace engine
