#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

// A fragment shader over the painter's standard vertex layout, with named uniforms that are
// uploaded at each bind. The program is built at the first bind and again after the GL context
// was lost (each context generation gets its own). Effects with the same shader share one linked
// program (a screen full of drop shadows links it once); it is deleted with its last user. Every
// bind uploads all of an effect's values, so sharing never lets one effect see another's.
class FilterEffect : public Effect {
  public:
    // `fragmentBody` follows a common prelude that declares the precision, `vTexCoords`,
    // `vColor` (the vertex colour, premultiplied), the sampler `uTexture` (unit 0) and helpers:
    // `hash(vec2)` (0..1), `affine(vec3 m[2], vec2 p)`.
    explicit FilterEffect(const std::string& fragmentBody);
    ~FilterEffect() override;
    FilterEffect(const FilterEffect&) = delete;
    FilterEffect& operator=(const FilterEffect&) = delete;

    // Values for uniforms of the shader (float, vec2, vec3, vec4, or arrays of them).
    void set(const char* name, float x) { setv(name, &x, 1, 1); }
    void set(const char* name, float x, float y) {
        const float v[2] = {x, y};
        setv(name, v, 2, 1);
    }
    void set(const char* name, float x, float y, float z) {
        const float v[3] = {x, y, z};
        setv(name, v, 3, 1);
    }
    void set(const char* name, float x, float y, float z, float w) {
        const float v[4] = {x, y, z, w};
        setv(name, v, 4, 1);
    }
    // `count` elements of `size` floats each (at most 20 floats in all; a mat4 is 4 vec4s).
    void setv(const char* name, const float* values, int size, int count);
    // A further texture for the sampler `name` on texture unit `unit` (1 or more).
    void setTexture(const char* name, int unit, RootTexture* texture, bool smoothing = true);

    void bind(const float mvp[16], unsigned textureUnit0) override;
    void contextLost() override;

    // Compiles now (needs a current context); throws std::runtime_error on shader errors.
    void build();
    // The GL program in use (0 before the first build and after a lost context).
    unsigned programName() const { return program_; }

  private:
    struct Uniform {
        std::string name;
        int location = -1;
        int size = 1, count = 1;
        float values[20] = {};
    };
    struct Sampler {
        std::string name;
        int location = -1;
        int unit = 1;
        RootTexture* texture = nullptr;
        bool smoothing = true;
    };
    Uniform& uniform(const char* name);
    void resolveLocations();

    std::string fragment_;
    bool sharing_ = false;  // counted among the users of the shared program for `fragment_`
    unsigned program_ = 0;
    std::uint64_t generation_ = 0;
    int mvpLocation_ = -1, textureLocation_ = -1;
    std::vector<Uniform> uniforms_;
    std::vector<Sampler> samplers_;
};

}  // namespace engine
