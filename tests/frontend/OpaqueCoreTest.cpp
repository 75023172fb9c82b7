// Finding the opaque middle of a picture, and copying a picture around it without blending the middle.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The core as a plain search finds it, pixel by pixel: grown a row at a time from the middle, up or down, whichever
// keeps the larger area, while the area grows; each row's run found again within the bounds so far.
SDL_Rect PlainSearch(const Picture& p) {
    const int cx = p.width / 2, cy = p.height / 2;
    auto opaque = [&](int x, int y) { return p.pixels[static_cast<std::size_t>(y * p.width + x)] >> 24 == 255u; };
    auto run = [&](int y, int left, int right, int& l, int& r) {
        if (!opaque(cx, y)) return false;
        for (l = cx; l > left && opaque(l - 1, y);) --l;
        for (r = cx + 1; r < right && opaque(r, y);) ++r;
        return true;
    };
    int left = 0, right = p.width, top = cy, bottom = cy + 1;
    run(cy, 0, p.width, left, right);
    for (;;) {
        int ul = 0, ur = 0, dl = 0, dr = 0;
        const long up = top > 0 && run(top - 1, left, right, ul, ur) ? static_cast<long>(ur - ul) * (bottom - top + 1) : -1;
        const long down = bottom < p.height && run(bottom, left, right, dl, dr) ? static_cast<long>(dr - dl) * (bottom - top + 1) : -1;
        if (std::max(up, down) <= static_cast<long>(right - left) * (bottom - top)) break;
        if (up >= down)
            --top, left = ul, right = ur;
        else
            ++bottom, left = dl, right = dr;
    }
    return {left, top, right - left, bottom - top};
}

TEST(OpaqueCore, FindsTheCoreAPixelByPixelSearchFinds) {
    // Opaque blobs of many sizes, with a few notches, whose rows end at every place within a step of four pixels
    // (the search looks at four at a time), and whose narrower rows make it cut the runs it found before.
    std::vector<Picture> pictures;
    for (int seed = 1; seed <= 40; ++seed) {
        const int width = 40 + seed * 7 % 61, height = 30 + seed * 13 % 71;
        pictures.push_back(Make(width, height, [=](int x, int y) -> std::uint32_t {
            auto hash = [](int a, int b, int c) { return static_cast<std::uint32_t>(a * 7919 + b * 104729 + c * 15485863) >> 5; };
            const int cx = width / 2;
            // Two rows near the middle reach several pixels less far; some others a little less far, on the left,
            // the right or both, by picture.
            const int step = std::abs(y - height / 2) == 2 ? 4 + seed % 4 : 0;
            const int left = cx - 3 - seed % 7 - step - static_cast<int>(hash(1, y, seed) % 3) * (y % 5 == 0 && seed % 3 != 1);
            const int right = cx - 3 - seed % 5 - step - static_cast<int>(hash(2, y, seed) % 4) * (y % 7 == 1 && seed % 3 != 2);
            const bool notch = hash(x, y, seed) % 1999 == 0 && std::abs(x - cx) > 2;
            const bool inside = x - cx > -left && x - cx < right && y > 1 && y < height - 2 && !notch;
            return inside ? 255u : (hash(x, y, seed + 1) % 2 ? 254u : 0u);
        }));
    }
    int found = 0;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.width << " x " << p.height);
        const SDL_Rect plain = PlainSearch(p);
        const SDL_Rect core = OpaqueCore(p.pixels, p.width, p.height);
        if (core.w <= 0) continue;  // too small a share of the picture to split its copy for
        ++found;
        EXPECT_EQ(core.x, plain.x);
        EXPECT_EQ(core.y, plain.y);
        EXPECT_EQ(core.w, plain.w);
        EXPECT_EQ(core.h, plain.h);
    }
    EXPECT_GT(found, 10) << "most pictures have a core worth splitting for";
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
