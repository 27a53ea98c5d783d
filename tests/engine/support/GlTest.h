#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/render/GlContext.h"
#include "engine/render/GlPainter.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/render/Viewport.h"

namespace engine::testing {

// A hidden window with a GL ES context, made once for the whole test process (headless under
// SDL_VIDEODRIVER=offscreen), and a fresh painter for each test.
class GlTest : public ::testing::Test {
  protected:
    // Never destroyed: Mesa's EGL teardown leaks its own allocations, which would drown real
    // leaks in the sanitizer run; the process end frees it all.
    static GlContext& context() {
        static GlContext* ctx = [] {
            GlContext::Options o;
            o.title = "engine-tests";
            o.width = 960;
            o.height = 540;
            o.mode = GlContext::WindowMode::Hidden;
            o.vsync = false;
            o.resizable = false;
            return new GlContext(o);
        }();
        return *ctx;
    }

    void SetUp() override {
        context().makeCurrent();
        painter = std::make_unique<GlPainter>();
        auto size = context().drawableSize();
        painter->setViewport(Viewport::showAll(960, 540, size.width, size.height));
    }
    void TearDown() override { painter.reset(); }

    // A quad of `w` x `h` at (x, y), one colour, optionally textured with the whole of `tex`.
    static void quad(Vertex out[4], float x, float y, float w, float h,
                     std::uint32_t rgb = 0xFFFFFF, float alpha = 1, const Texture* tex = nullptr) {
        float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        if (tex) tex->cornerUVs(uv);
        float px[4] = {x, x + w, x, x + w}, py[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i)
            out[i] = Vertex{px[i], py[i], uv[i * 2], uv[i * 2 + 1], rgb, alpha};
    }
    void drawRect(float x, float y, float w, float h, std::uint32_t rgb, float alpha = 1,
                  const Texture* tex = nullptr) {
        Vertex v[4];
        quad(v, x, y, w, h, rgb, alpha, tex);
        painter->drawQuads(v, 1, tex);
    }

    std::unique_ptr<GlPainter> painter;
};

// Colour channels of 0xAARRGGBB within a tolerance, for readable failures.
inline ::testing::AssertionResult pixelNear(std::uint32_t actual, std::uint32_t expected,
                                            int tolerance = 2) {
    for (int s = 0; s < 32; s += 8) {
        int a = int((actual >> s) & 0xFF), e = int((expected >> s) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "pixel 0x%08X is not near 0x%08X", unsigned(actual),
                          unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
