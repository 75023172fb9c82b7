// Finding the opaque middle of a picture, and copying a picture around it without blending the middle.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "frontend/OpaqueCore.h"

namespace td {
namespace {

struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
};

// A picture whose alpha at each pixel is given by `alpha(x, y)`, its colour varying so copies can be told apart.
Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& alpha) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels.push_back((alpha(x, y) << 24) | (static_cast<std::uint32_t>(x * 3) << 16) |
                               (static_cast<std::uint32_t>(y * 5) << 8) | 0x40u);
    return p;
}

// Opaque inside a rectangle with rounded corners, a soft one-pixel rim, clear outside.
Picture RoundedPanel(int width, int height, float radius) {
    return Make(width, height, [=](int x, int y) -> std::uint32_t {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float dx = std::max({radius - px, px - (static_cast<float>(width) - radius), 0.0f});
        const float dy = std::max({radius - py, py - (static_cast<float>(height) - radius), 0.0f});
        const float outside = std::sqrt(dx * dx + dy * dy) - (radius - 2);
        return outside <= 0 ? 255u : outside < 1 ? 128u : 0u;
    });
}

TEST(OpaqueCore, FindsAnOpaqueMiddleOnlyWhereOneIsWorthIt) {
    struct Case {
        const char* what;
        Picture picture;
        double leastShare;  // of the picture the core covers; 0: no core
    };
    const Case cases[] = {
        {"opaque all over", Make(64, 48, [](int, int) { return 255u; }), 1.0},
        {"a panel with round corners", RoundedPanel(120, 80, 16), 0.6},
        {"a tall panel", RoundedPanel(40, 200, 12), 0.6},
        {"translucent all over", Make(64, 64, [](int, int) { return 200u; }), 0},
        {"a ring, clear in the middle", Make(64, 64, [](int x, int y) {
             const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
             return d2 > 20 * 20 && d2 < 30 * 30 ? 255u : 0u;
         }), 0},
        {"one opaque row", Make(64, 64, [](int, int y) { return y == 32 ? 255u : 0u; }), 0},
        {"too small to split", Make(10, 10, [](int, int) { return 255u; }), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture& p = c.picture;
        const SDL_Rect core = OpaqueCore(p.pixels, p.width, p.height);
        if (c.leastShare == 0) {
            EXPECT_TRUE(core.w <= 0 || core.h <= 0) << core.x << "," << core.y << " " << core.w << "x" << core.h;
            continue;
        }
        ASSERT_GT(core.w, 0);
        ASSERT_GT(core.h, 0);
        EXPECT_GE(static_cast<double>(core.w) * core.h, c.leastShare * p.width * p.height - 1e-9);
        ASSERT_GE(core.x, 0);
        ASSERT_GE(core.y, 0);
        ASSERT_LE(core.x + core.w, p.width);
        ASSERT_LE(core.y + core.h, p.height);
        for (int y = core.y; y < core.y + core.h; ++y)
            for (int x = core.x; x < core.x + core.w; ++x)
                ASSERT_EQ(p.pixels[static_cast<std::size_t>(y * p.width + x)] >> 24, 255u) << x << "," << y;
    }
}

TEST(OpaqueCore, CopyingAroundTheCoreGivesTheSamePixelsAsOneBlendedCopy) {
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    const Picture panel = RoundedPanel(120, 80, 16);
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, panel.width, panel.height);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, panel.pixels.data(), panel.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect core = OpaqueCore(panel.pixels, panel.width, panel.height);
    ASSERT_GT(core.w, 0);

    struct Case {
        const char* what;
        SDL_Color tint;
        SDL_Rect clip;  // w 0: none
    };
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, {0, 0, 0, 0}},
        {"tinted", {200, 120, 90, 255}, {0, 0, 0, 0}},
        {"cut by a clip", {255, 255, 255, 255}, {40, 30, 70, 45}},
    };
    auto draw = [&](const Case& c, bool split) {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        for (int y = 0; y < 160; y += 8) {  // stripes behind, so blending shows
            SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(y), 90, static_cast<Uint8>(255 - y), 255);
            const SDL_Rect band{0, y, 200, 8};
            SDL_RenderFillRect(sdl, &band);
        }
        SDL_RenderSetClipRect(sdl, c.clip.w > 0 ? &c.clip : nullptr);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        if (split) {
            CopyAroundCore(sdl, texture, panel.width, panel.height, core, 31, 27);
        } else {
            const SDL_Rect dst{31, 27, panel.width, panel.height};
            SDL_RenderCopy(sdl, texture, nullptr, &dst);
        }
        std::vector<std::uint32_t> out(200 * 160);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 200 * 4);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(draw(c, true), draw(c, false));
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

}  // namespace
}  // namespace td
#endif
