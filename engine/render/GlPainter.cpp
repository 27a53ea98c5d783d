/*
 * Draws batches of indexed triangles through OpenGL ES 2.0, to the window or into a render
 * texture. GL objects are built lazily by ensureGl and belong to one context generation; when the
 * generation moves on, their names are dropped and the next use builds new ones. A change of
 * target computes the matrix, GL viewport and pixel mapping that submit, applyScissor, clear and
 * the pixel reads then rely on. The program, texture, blend mode and scissor last set are
 * remembered to skip repeated GL calls, so code that changes such state behind the painter must
 * invalidate the matching cache.
 */
#include "engine/render/GlPainter.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

static_assert(sizeof(Vertex) == 24, "the GL vertex layout assumes packed 24-byte vertices");

namespace {

// Fixed attribute slots, bound by name before each link, let one set of attribute pointers serve
// whichever program is current.
constexpr GLuint kPosition = 0, kTexCoords = 1, kColor = 2, kAlpha = 3;

// The output is premultiplied: rgb 0xFF8000 with alpha 0.5 gives about (0.5, 0.25, 0, 0.5). With
// the fourth byte at 255 the alpha becomes 0, so ONE, ONE_MINUS_SRC_ALPHA blending keeps the whole
// destination and adds the colour to it.
const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoords;
attribute vec4 aColor;
attribute float aAlpha;
uniform mat4 uMvpMatrix;
varying vec2 vTexCoords;
varying lowp vec4 vColor;
void main() {
    gl_Position = uMvpMatrix * vec4(aPosition, 0.0, 1.0);
    vTexCoords = aTexCoords;
    // Colours arrive as the bytes of a little-endian 0xRRGGBB integer: b, g, r; the fourth
    // byte set marks a vertex drawn additively in a normal batch (no alpha: nothing covered).
    vColor = vec4(aColor.zyx * aAlpha, aAlpha * (1.0 - aColor.w));
}
)";

const char* kTexturedFragment = R"(
precision mediump float;
varying vec2 vTexCoords;
varying lowp vec4 vColor;
uniform sampler2D uTexture;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoords) * vColor;
}
)";

const char* kColouredFragment = R"(
precision mediump float;
varying lowp vec4 vColor;
void main() {
    gl_FragColor = vColor;
}
)";

// Returns a shader the caller must delete. A failed compile deletes it here and throws with the
// driver's log, cut to fit 1024 bytes.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("GL shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GlPainter::GlPainter() = default;

// Names from an older generation may belong to other objects in the present context, so they are
// deleted only while the generation still matches.
GlPainter::~GlPainter() {
    if (generation_ == RootTexture::contextGeneration()) forgetGl();
}

// A fragment shader linked with this source through linkProgram can read vTexCoords and the
// premultiplied vColor, and must declare them with matching types.
const char* GlPainter::vertexShaderSource() {
    return kVertexShader;
}

// The caller owns the returned program. Either failure throws, after deleting what was made so
// far.
unsigned GlPainter::linkProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "aPosition");
    glBindAttribLocation(program, kTexCoords, "aTexCoords");
    glBindAttribLocation(program, kColor, "aColor");
    glBindAttribLocation(program, kAlpha, "aAlpha");
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes when its program does, so
    // nothing is left to free later, even if the link failed.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("GL program does not link: ") + log);
    }
    return program;
}

// Only stores the rectangle; GL and the stage mapping pick it up the next time targetChanged runs
// for the window.
void GlPainter::setViewport(const Viewport& viewport) {
    viewport_ = viewport;
}

// Needs a current context. Entry points that touch GL call it first, which is why the constructor
// can run without one.
void GlPainter::ensureGl() {
    if (generation_ != RootTexture::contextGeneration()) {
        // Objects of an earlier context are gone with it; never delete them in this one.
        textured_ = coloured_ = vbo_ = ibo_ = 0;
        generation_ = RootTexture::contextGeneration();
        // The names are zero at this point, so this clears only the remembered values and makes no
        // GL calls.
        resetCaches();
    }
    if (textured_) return;
    textured_ = linkProgram(kVertexShader, kTexturedFragment);
    coloured_ = linkProgram(kVertexShader, kColouredFragment);
    texturedMvp_ = glGetUniformLocation(textured_, "uMvpMatrix");
    texturedSampler_ = glGetUniformLocation(textured_, "uTexture");
    colouredMvp_ = glGetUniformLocation(coloured_, "uMvpMatrix");
    // glUniform1i acts on the program in use, so it must be current to have its sampler pointed at
    // texture unit 0.
    glUseProgram(textured_);
    glUniform1i(texturedSampler_, 0);
    glUseProgram(0);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    vbo_ = buffers[0];
    ibo_ = buffers[1];
    resetCaches();
}

void GlPainter::forgetGl() {
    if (textured_) glDeleteProgram(textured_);
    if (coloured_) glDeleteProgram(coloured_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    textured_ = coloured_ = vbo_ = ibo_ = 0;
}

// Forgets what is believed to be set, then, if the programs exist, puts GL into the fixed state
// that drawing expects.
void GlPainter::resetCaches() {
    boundProgram_ = 0;
    boundTexture_ = 0;
    // No blend mode has the value -1, so the next applyBlend cannot be skipped.
    blend_ = -1;
    scissorOn_ = false;
    // Box sizes are clamped to 0 or more in applyScissor, so a remembered size of -1 never matches
    // and the next clip is sent.
    scissor_[0] = scissor_[1] = scissor_[2] = scissor_[3] = -1;
    texturedMvpVersion_ = colouredMvpVersion_ = 0;
    if (!textured_) return;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (GLuint a : {kPosition, kTexCoords, kColor, kAlpha}) glEnableVertexAttribArray(a);
}

void GlPainter::contextLost() {
    // Nothing of the old context may be touched; a new generation makes every texture and
    // this painter rebuild on next use.
    RootTexture::startNewContextGeneration();
    textured_ = coloured_ = vbo_ = ibo_ = 0;
    generation_ = RootTexture::contextGeneration();
}

void GlPainter::contextRestored() {
    generation_ = 0;  // rebuild lazily, in whatever context is current now
}

void GlPainter::beginFrame(float stageWidth, float stageHeight) {
    // The order matters: resetCaches binds the buffers made here, and it switches off the scissor
    // test, which would otherwise confine the clear below to an old clip.
    ensureGl();
    resetCaches();
    // The bars outside the viewport are black.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Painter::beginFrame(stageWidth, stageHeight);
}

// Stage units become target pixels in two ways that must agree: the matrix for vertices, and
// targetPixels_ with the scales for clips.
void GlPainter::targetChanged() {
    ensureGl();
    float tw = targetWidth(), th = targetHeight();
    if (RenderTexture* rt = renderTarget()) {
        RootTexture& root = rt->root();
        glBindFramebuffer(GL_FRAMEBUFFER, root.glFramebuffer());
        glViewport(0, 0, root.width(), root.height());
        framebufferHeight_ = root.height();
        targetScaleX_ = targetScaleY_ = rt->scale();
        targetPixels_ = {0, 0, tw * rt->scale(), th * rt->scale()};
        flipY_ = false;
        // Row 0 of a texture is the top of its picture, so the target's top goes to GL y = 0.
        float sx = 2 * rt->scale() / float(root.width()),
              sy = 2 * rt->scale() / float(root.height());
        // Column by column, with the translation last. With scale 2 and a root 256 wide, sx is
        // 1/64: x = 10 gives -0.84375, which the viewport turns into pixel 20.
        float m[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        std::copy(m, m + 16, mvp_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Rect& r = viewport_.rect();
        int x = int(std::lround(r.x)), y = int(std::lround(r.y));
        int w = int(std::lround(r.width)), h = int(std::lround(r.height));
        // GL counts rows from the bottom. A viewport 600 high starting 20 below the top of a 720
        // high surface gets glY = 720 - 20 - 600 = 100.
        int glY = viewport_.surfaceHeight() - y - h;
        glViewport(x, glY, w, h);
        framebufferHeight_ = viewport_.surfaceHeight();
        targetPixels_ = {float(x), float(glY), float(w), float(h)};
        targetScaleX_ = w / tw;
        targetScaleY_ = h / th;
        flipY_ = true;
        // Stage y grows downwards, hence the negative y scale: (0, 0) goes to (-1, 1) and (tw, th)
        // to (1, -1).
        float m[16] = {2 / tw, 0, 0, 0, 0, -2 / th, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        std::copy(m, m + 16, mvp_);
    }
    // Both programs now hold an outdated matrix; useProgram uploads the new one when each is next
    // used.
    ++mvpVersion_;
    boundTexture_ = 0;  // making a framebuffer may have bound textures
}

// Uniforms belong to a program, so each has its own matrix version. The program must be made
// current before the upload, which writes to whichever is in use.
void GlPainter::useProgram(unsigned program, int mvpLocation) {
    if (boundProgram_ != program) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    std::uint64_t& version = program == textured_ ? texturedMvpVersion_ : colouredMvpVersion_;
    if (version != mvpVersion_) {
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp_);
        version = mvpVersion_;
    }
}

void GlPainter::applyBlend(BlendMode mode) {
    if (blend_ == int(mode)) return;
    blend_ = int(mode);
    if (mode == BlendMode::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source factor of normal blending is ONE.
    switch (mode) {
        // The destination is kept in full, so overlapping draws only brighten.
        case BlendMode::Add:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        // Gives src * dst + dst * (1 - alpha): opaque 0.5 over 0.8 leaves 0.4, and a fully
        // transparent source leaves the destination alone.
        case BlendMode::Multiply:
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Gives src + dst * (1 - src), so 0.5 over 0.5 becomes 0.75 and the result never passes 1.
        case BlendMode::Screen:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
            break;
        // Source colour is ignored; alpha 0.25 leaves three quarters of what was there, alpha
        // included.
        case BlendMode::Erase:
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Normal lands here, and so does an Auto that reaches this point.
        default:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GlPainter::applyScissor(const std::optional<Rect>& clip) {
    if (!clip) {
        if (scissorOn_) glDisable(GL_SCISSOR_TEST);
        scissorOn_ = false;
        return;
    }
    // Stage units to window pixels of the current target, rounded to the pixel grid.
    float l = targetPixels_.x + clip->x * targetScaleX_;
    float r = targetPixels_.x + clip->right() * targetScaleX_;
    float t, b;
    if (flipY_) {
        // With the viewport at GL y 100, 600 high and a scale of 2, top is 700. A clip at y = 10,
        // 50 high, then spans 580 to 680.
        float top = targetPixels_.y + targetPixels_.height;  // GL y of the stage's top
        t = top - clip->bottom() * targetScaleY_;
        b = top - clip->y * targetScaleY_;
    } else {
        t = targetPixels_.y + clip->y * targetScaleY_;
        b = targetPixels_.y + clip->bottom() * targetScaleY_;
    }
    // Edges are rounded rather than sizes, so clips that share an edge neither overlap nor leave a
    // gap: 10.4 to 20.6 becomes 10 to 21, width 11. glScissor rejects negative sizes, hence the
    // clamp to 0, which draws nothing.
    int box[4] = {int(std::lround(l)), int(std::lround(t)), 0, 0};
    box[2] = std::max(0, int(std::lround(r)) - box[0]);
    box[3] = std::max(0, int(std::lround(b)) - box[1]);
    if (!scissorOn_) {
        glEnable(GL_SCISSOR_TEST);
        scissorOn_ = true;
    }
    if (!std::equal(box, box + 4, scissor_)) {
        glScissor(box[0], box[1], box[2], box[3]);
        std::copy(box, box + 4, scissor_);
    }
}

void GlPainter::submit(const Batch& batch) {
    ensureGl();
    // The attribute pointers below are offsets into whichever array buffer is bound when they are
    // set, so vbo_ must be bound first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size() * sizeof(Vertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size() * sizeof(std::uint16_t)),
                 batch.indices.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgb)));
    glVertexAttribPointer(kAlpha, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, alpha)));

    if (batch.effect) {
        batch.effect->bind(mvp_, 0);
        boundProgram_ = 0;  // the effect's program is current now
        // The texture bind below must land on unit 0, and zeroing boundTexture_ stops it being
        // skipped on the strength of what was bound before the effect.
        glActiveTexture(GL_TEXTURE0);
        boundTexture_ = 0;
    } else {
        useProgram(batch.texture ? textured_ : coloured_,
                   batch.texture ? texturedMvp_ : colouredMvp_);
    }
    if (batch.texture) {
        unsigned name = batch.texture->glName();
        if (name != boundTexture_) {
            glBindTexture(GL_TEXTURE_2D, name);
            boundTexture_ = name;
        }
        batch.texture->applySmoothing(batch.smoothing);
    }
    applyBlend(batch.blendMode);
    applyScissor(batch.clip);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void GlPainter::clear(std::uint32_t rgb, float alpha) {
    Painter::clear(rgb, alpha);
    ensureGl();
    // glClear ignores the viewport but obeys the scissor, so a leftover clip would limit the clear
    // of a render target.
    if (renderTarget()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        // Only the stage's part: the bars stay black.
        glEnable(GL_SCISSOR_TEST);
        glScissor(int(targetPixels_.x), int(targetPixels_.y), int(targetPixels_.width),
                  int(targetPixels_.height));
    }
    scissorOn_ = !renderTarget();
    scissor_[0] = -1;
    // The clear colour is premultiplied like drawn pixels, so alpha 0 clears to transparent black
    // whatever rgb says.
    float a = std::clamp(alpha, 0.f, 1.f);
    glClearColor(Color::r(rgb) * a, Color::g(rgb) * a, Color::b(rgb) * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A render texture already has its top row first and keeps its alpha, so it only needs
// unpremultiplying.
PixelData GlPainter::readPixels() {
    PixelData out = readPremultipliedPixels();
    if (out.empty() || !flipY_) {
        unpremultiply(out);
        return out;
    }
    // The back buffer's rows run bottom-up; the screen has no use for alpha.
    const std::size_t row = std::size_t(out.width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int r = 0; r < out.height / 2; ++r) {
        std::uint8_t* a = &out.rgba[r * row];
        std::uint8_t* b = &out.rgba[(out.height - 1 - r) * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

PixelData GlPainter::readPremultipliedPixels() {
    // Batched drawing must reach GL before the read, or the latest draws would be absent from the
    // result.
    flush();
    ensureGl();
    int x = 0, y = 0, w = 0, h = 0;
    if (RenderTexture* rt = renderTarget()) {
        // Takes the whole root texture, which can be larger than the target's own area; for the
        // window only the viewport is read, without the bars.
        w = rt->root().width();
        h = rt->root().height();
    } else {
        x = int(targetPixels_.x);
        y = int(targetPixels_.y);
        w = int(targetPixels_.width);
        h = int(targetPixels_.height);
    }
    PixelData out;
    // An empty area returns empty data, without asking GL.
    if (w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return out;
}

}  // namespace engine
