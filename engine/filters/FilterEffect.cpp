/*
 * Turns a fragment shader body and a set of named values into a GL program ready to draw with.
 * Setters only store values in the effect, so they need no GL context before the first build;
 * bind() then builds if necessary, selects the program and uploads what was stored. Programs live
 * in a registry keyed by full shader source, while each effect keeps its own uniform locations and
 * values. A context generation number tells whether a stored program name still belongs to the
 * current context.
 */
#include "engine/filters/FilterEffect.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "engine/render/GlPainter.h"

namespace engine {

namespace {

// The body is appended to this text, so it cannot carry a #version line, which GLSL wants first.
// In `affine`, rows (2, 0, 5) and (0, 3, 1) take the point (1, 1) to (7, 4).
const char* kPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vTexCoords;
varying lowp vec4 vColor;
uniform sampler2D uTexture;
float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
vec2 affine(vec3 m[2], vec2 p) {
    return vec2(dot(m[0], vec3(p, 1.0)), dot(m[1], vec3(p, 1.0)));
}
)";

// One linked program per shader source and context generation, shared by its effects.
struct SharedProgram {
    unsigned name = 0;
    std::uint64_t generation = 0;
    int users = 0;
};

std::unordered_map<std::string, SharedProgram>& sharedPrograms() {
    // Never destroyed: an effect held by a static object may outlive the registry's own static.
    static auto* programs = new std::unordered_map<std::string, SharedProgram>();
    return *programs;
}

}  // namespace

FilterEffect::FilterEffect(const std::string& fragmentBody) : fragment_(kPrelude + fragmentBody) {
    uniforms_.reserve(12);
}

FilterEffect::~FilterEffect() {
    // An effect that was never built was never counted, so it must not take away another's share.
    if (!sharing_) return;
    auto& programs = sharedPrograms();
    auto it = programs.find(fragment_);
    if (it == programs.end() || --it->second.users > 0) return;
    // After a context loss the old number may name an unrelated program, so only one of the
    // current generation is deleted.
    if (it->second.name && it->second.generation == RootTexture::contextGeneration())
        glDeleteProgram(it->second.name);
    programs.erase(it);
}

// Finds or adds the entry. The reference holds only until the next one is added, since the vector
// may then move. Before the first build the location stays -1 until resolveLocations() fills it
// in.
FilterEffect::Uniform& FilterEffect::uniform(const char* name) {
    for (Uniform& u : uniforms_)
        if (u.name == name) return u;
    Uniform& u = uniforms_.emplace_back();
    u.name = name;
    if (program_) u.location = glGetUniformLocation(program_, name);
    return u;
}

void FilterEffect::setv(const char* name, const float* values, int size, int count) {
    // Checked before the entry is created, so a rejected call leaves nothing behind. A mat4 as 4 x
    // 4 = 16 floats fits; six vec4s, 24 floats, throw.
    if (size < 1 || size > 4 || count < 1 || size * count > 20)
        throw std::logic_error("FilterEffect: uniform too large");
    Uniform& u = uniform(name);
    u.size = size;
    u.count = count;
    std::memcpy(u.values, values, sizeof(float) * size * count);
}

// The texture is not owned and must outlive every bind that uses it; null makes bind() skip the
// sampler.
void FilterEffect::setTexture(const char* name, int unit, RootTexture* texture, bool smoothing) {
    if (unit < 1) throw std::logic_error("FilterEffect: unit 0 holds the drawn texture");
    for (Sampler& s : samplers_)
        if (s.name == name) {
            s.unit = unit;
            s.texture = texture;
            s.smoothing = smoothing;
            return;
        }
    Sampler& s = samplers_.emplace_back();
    s.name = name;
    s.unit = unit;
    s.texture = texture;
    s.smoothing = smoothing;
    if (program_) s.location = glGetUniformLocation(program_, name);
}

void FilterEffect::resolveLocations() {
    mvpLocation_ = glGetUniformLocation(program_, "uMvpMatrix");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");
    for (Uniform& u : uniforms_) u.location = glGetUniformLocation(program_, u.name.c_str());
    for (Sampler& s : samplers_) s.location = glGetUniformLocation(program_, s.name.c_str());
}

void FilterEffect::build() {
    const std::uint64_t generation = RootTexture::contextGeneration();
    if (program_ && generation_ == generation) return;
    SharedProgram& shared = sharedPrograms()[fragment_];
    // Counted once per effect, however often contexts are lost and programs rebuilt.
    if (!sharing_) {
        sharing_ = true;
        ++shared.users;
    }
    // The first effect to build in a new context links; the others with this source find the
    // generation matching and take the name. If linking throws, the name stays 0 and the next
    // build tries again.
    if (!shared.name || shared.generation != generation) {
        // A program of an earlier context died with it.
        shared.name = 0;
        shared.name = GlPainter::linkProgram(GlPainter::vertexShaderSource(), fragment_.c_str());
        shared.generation = generation;
    }
    program_ = shared.name;
    generation_ = generation;
    resolveLocations();
}

void FilterEffect::contextLost() {
    program_ = 0;
}

void FilterEffect::bind(const float mvp[16], unsigned textureUnit0) {
    build();
    glUseProgram(program_);
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
    glUniform1i(textureLocation_, static_cast<GLint>(textureUnit0));
    for (const Uniform& u : uniforms_) {
        // GL gives -1 for a name the linked shader does not use.
        if (u.location < 0) continue;
        switch (u.size) {
            case 1:
                glUniform1fv(u.location, u.count, u.values);
                break;
            case 2:
                glUniform2fv(u.location, u.count, u.values);
                break;
            case 3:
                glUniform3fv(u.location, u.count, u.values);
                break;
            default:
                glUniform4fv(u.location, u.count, u.values);
                break;
        }
    }
    for (const Sampler& s : samplers_) {
        if (s.location < 0 || !s.texture) continue;
        unsigned name = s.texture->glName();
        glActiveTexture(GL_TEXTURE0 + s.unit);
        glBindTexture(GL_TEXTURE_2D, name);
        s.texture->applySmoothing(s.smoothing);
        glUniform1i(s.location, s.unit);
    }
    // Later texture binds go to the active unit, so it is put back to the drawn texture's.
    glActiveTexture(GL_TEXTURE0 + textureUnit0);
}

}  // namespace engine
