// Drawing a run of pictures row by row gives the pixels of drawing them one after the other, wherever they land
// and however they are clipped.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "frontend/RowCompositor.h"
#include "frontend/TileRuns.h"

namespace td {
namespace {

constexpr int kCanvasW = 120, kCanvasH = 90;

struct Placed {
    int x, y;
    SDL_Rect clip;
};

// A translucent picture with clear gaps, opaque stretches and soft pixels, its runs found and its pixels kept.
std::unique_ptr<TileRuns> Translucent(int w, int h, std::mt19937& random) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = (x / 17 + y / 9) % 4;
            const std::uint32_t a = band == 0 ? 0 : band == 1 ? 255 : random() % 256;
            pixels.push_back((a << 24) | (random() & 0xffffffu));
        }
    auto tiles = std::make_unique<TileRuns>();
    tiles->KeepPixels(pixels.size());
    tiles->AddRows(pixels, w, 0, h);
    return tiles;
}

SDL_Surface* StripedCanvas() {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGB888);
    auto* p = static_cast<std::uint32_t*>(canvas->pixels);
    for (int i = 0; i < kCanvasW * kCanvasH; ++i) p[i] = i % 5 ? 0x00203050u : 0x40a0b0c0u;
    return canvas;
}

std::vector<std::uint32_t> PixelsOf(SDL_Surface* canvas) {
    const auto* p = static_cast<const std::uint32_t*>(canvas->pixels);
    return {p, p + kCanvasW * kCanvasH};
}

TEST(RowCompositor, GivesThePixelsOfDrawingEachPictureInTurn) {
    // An opaque floor, then two translucent pictures over it; placed inside, across every edge and off the canvas,
    // clipped by the region or not.
    const SDL_Rect all{0, 0, kCanvasW, kCanvasH};
    const struct {
        Placed floor, first, second;
    } cases[] = {
        {{0, 0, all}, {10, 8, all}, {30, 20, all}},
        {{-15, -11, all}, {-20, 50, all}, {90, -7, all}},
        {{-3, 2, {5, 7, 60, 41}}, {4, 4, {5, 7, 60, 41}}, {50, 30, {5, 7, 60, 41}}},
        {{0, 0, {0, 0, 1, kCanvasH}}, {0, 0, {119, 0, 1, 90}}, {-40, -40, {0, 89, 120, 1}}},
        {{20, 10, {70, 60, 30, 20}}, {200, 200, all}, {-100, 0, all}},  // the translucent ones miss the canvas
    };
    std::mt19937 random(7);
    const int fw = 100, fh = 80;
    std::vector<std::uint32_t> floor(static_cast<std::size_t>(fw * fh));
    for (std::uint32_t& p : floor) p = static_cast<std::uint32_t>(random());  // padding byte included: it is copied as it is
    const auto first = Translucent(70, 50, random), second = Translucent(64, 70, random);
    for (const auto& c : cases) {
        SDL_Surface* expected = StripedCanvas();
        {  // one after the other: the floor's rows within its clip, then each picture blended by its tile runs
            const SDL_Rect& k = c.floor.clip;
            for (int y = std::max({0, k.y, c.floor.y}); y < std::min({kCanvasH, k.y + k.h, c.floor.y + fh}); ++y)
                for (int x = std::max({0, k.x, c.floor.x}); x < std::min({kCanvasW, k.x + k.w, c.floor.x + fw}); ++x)
                    static_cast<std::uint32_t*>(expected->pixels)[y * kCanvasW + x] =
                        floor[static_cast<std::size_t>((y - c.floor.y) * fw + (x - c.floor.x))];
            first->Blend(expected, c.first.x, c.first.y, c.first.clip);
            second->Blend(expected, c.second.x, c.second.y, c.second.clip);
        }
        SDL_Surface* composed = StripedCanvas();
        RowCompositor rows;
        rows.AddCopy(floor.data(), fw, fh, c.floor.x, c.floor.y, c.floor.clip);
        rows.AddBlend(*first, c.first.x, c.first.y, c.first.clip);
        rows.AddBlend(*second, c.second.x, c.second.y, c.second.clip);
        rows.Draw(composed);
        EXPECT_TRUE(rows.Empty());
        EXPECT_EQ(PixelsOf(composed), PixelsOf(expected)) << "floor at " << c.floor.x << "," << c.floor.y;
        SDL_Surface* untouched = StripedCanvas();
        EXPECT_NE(PixelsOf(composed), PixelsOf(untouched));
        SDL_FreeSurface(untouched);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(composed);
    }
}

}  // namespace
}  // namespace td
#endif
