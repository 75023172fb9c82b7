// Copying a translucent picture in runs of tiles, or blending it by us by spans of its rows: the same pixels as one
// blended copy, clear tiles and pixels skipped.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "frontend/TileRuns.h"

namespace td {
namespace {

constexpr int kW = 150, kH = 100;  // not whole tiles, so the last column and row are narrower

std::vector<std::uint32_t> Make(const std::function<std::uint32_t(int, int)>& alpha) {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            p.push_back((alpha(x, y) << 24) | (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y * 2) << 8) | 0x40u);
    return p;
}

enum class Way { OneCopy, ByRuns, Blended };

// The picture copied onto a striped background at (7, 5), within `clip` if given: in one blended copy, by runs of
// tiles, or blended by us from the kept pixels.
std::vector<std::uint32_t> Copied(const std::vector<std::uint32_t>& picture, Way way, int* runsCopied = nullptr,
                                  const SDL_Rect* clip = nullptr) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW + 20, kH + 20, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x)
            static_cast<std::uint32_t*>(out->pixels)[y * out->w + x] = (x + y) % 7 ? 0x203050u : 0xa0b0c0u;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    SDL_UpdateTexture(t, nullptr, picture.data(), kW * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, clip);
    if (way == Way::OneCopy) {
        const SDL_Rect to{7, 5, kW, kH};
        SDL_RenderCopy(r, t, nullptr, &to);
    } else {
        TileRuns runs;
        if (way == Way::Blended) runs.KeepPixels(picture.size());
        for (int top = 0; top < kH; top += 2 * TileRuns::kTile) {
            const int rows = std::min(2 * TileRuns::kTile, kH - top);
            runs.AddRows(std::vector<std::uint32_t>(picture.begin() + top * kW, picture.begin() + (top + rows) * kW), kW, top, rows);
        }
        if (runsCopied) *runsCopied = runs.Empty() ? 0 : 1;
        if (way == Way::ByRuns) runs.Copy(r, t, 7, 5);
        else runs.Blend(out, 7, 5, clip ? *clip : SDL_Rect{0, 0, out->w, out->h});
    }
    SDL_RenderFlush(r);
    const auto* p = static_cast<const std::uint32_t*>(out->pixels);
    // The top byte of an RGB888 pixel is padding, not shown.
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < out->w * out->h; ++i) pixels.push_back(p[i] & 0x00ffffffu);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(out);
    return pixels;
}

TEST(TileRuns, CopyingByRunsGivesTheSamePixelsAsOneBlendedCopy) {
    ASSERT_EQ(SDL_Init(0), 0);
    const struct {
        const char* what;
        std::function<std::uint32_t(int, int)> alpha;
    } cases[] = {
        {"clear, opaque and soft parts", [](int x, int y) -> std::uint32_t {
             if (x < 40) return 0;                      // clear
             if (x < 100 && y > 10 && y < 90) return 255;  // opaque
             return static_cast<std::uint32_t>((x * 7 + y * 3) % 256);
         }},
        {"a few specks on a clear sky", [](int x, int y) -> std::uint32_t { return x % 37 == 3 && y % 29 == 4 ? 200u : 0u; }},
        {"all opaque", [](int, int) -> std::uint32_t { return 255; }},
        // Along each row, clear gaps and opaque stretches of every length from 1 to past the shortest span, between
        // soft pixels.
        {"gaps and stretches of every length", [](int x, int y) -> std::uint32_t {
             const int length = 1 + (y % (TileRuns::kMinSpan + 8)), at = x % (2 * length + 3);
             if (at < length) return y % 2 ? 0u : 255u;
             return at < length + 3 ? 90u : y % 2 ? 255u : 0u;
         }},
    };
    const SDL_Rect clip{30, 12, 77, 61};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> picture = Make(c.alpha);
        const std::vector<std::uint32_t> one = Copied(picture, Way::OneCopy);
        EXPECT_EQ(Copied(picture, Way::ByRuns), one);
        EXPECT_EQ(Copied(picture, Way::Blended), one);
        EXPECT_EQ(Copied(picture, Way::Blended, nullptr, &clip), Copied(picture, Way::OneCopy, nullptr, &clip)) << "clipped";
    }
    // A clear picture has no runs at all: nothing is copied.
    int copied = -1;
    const std::vector<std::uint32_t> clear = Make([](int, int) -> std::uint32_t { return 0; });
    EXPECT_EQ(Copied(clear, Way::ByRuns, &copied), Copied(clear, Way::OneCopy));
    EXPECT_EQ(copied, 0);
    SDL_Quit();
}

}  // namespace
}  // namespace td
#endif
