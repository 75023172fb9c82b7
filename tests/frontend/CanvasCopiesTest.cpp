// Cached pictures copied into the software renderer's own picture by our blend: the very pixels SDL's copy gives
// there, clipped alike, and only once a picture comes back in a later frame; copies into a texture stay SDL's.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/CanvasCopies.h"

namespace td {
namespace {

constexpr int kW = 70, kH = 45;  // neither a whole number of tiles

// A picture with clear, opaque and translucent parts and colours that vary everywhere.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Columns 0 to 9 are clear, the block right of column 40 in rows 6 to 39 is opaque,
            // and elsewhere the sum wraps within a byte: (20, 10) gives 140 + 30 = 170, (40, 44)
            // gives 412 & 0xff = 156. Clear pixels keep their colours, so a blend that ignored
            // opacity would show.
            const std::uint32_t a = x < 10 ? 0 : x > 40 && y > 5 && y < 40 ? 255 : static_cast<std::uint32_t>(x * 7 + y * 3) & 0xff;
            // Red and green need no mask: they reach at most 69 * 3 = 207 and 44 * 5 = 220, so
            // neither spills into the channel above. A wider or taller picture could.
            p.push_back((a << 24) | (static_cast<std::uint32_t>(x * 3) << 16) | (static_cast<std::uint32_t>(y * 5) << 8) | 0x90u);
        }
    return p;
}

// The renderer is made from the surface and the texture from the renderer, so the fields must stay
// in this order. Two canvases start with equal pixels, which lets a test draw on both and compare.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    PictureCache::Entry entry;
    Canvas() {
        auto* p = static_cast<std::uint32_t*>(surface->pixels);
        // As 160 is a multiple of 5, this gives lighter columns at x = 0, 5, 10 and so on.
        // Indexing the surface as one array relies on rows without padding, as they are at four
        // bytes a pixel.
        for (int i = 0; i < surface->w * surface->h; ++i) p[i] = i % 5 ? 0x305070u : 0xc0a080u;
        const std::vector<std::uint32_t> picture = Picture();
        SDL_UpdateTexture(texture, nullptr, picture.data(), kW * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        entry.texture = texture;
        entry.width = kW;
        entry.height = kH;
    }
    // Runs against the order of creation: the renderer still needs its surface, and destroying it
    // would free its textures too. The entry only borrows the texture.
    ~Canvas() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void SdlCopy(int x, int y, std::uint32_t tint = kPlainTint) {
        // The tint is laid out as ARGB: 0xc090e0ff means opacity 192 and colour factors 144, 224,
        // 255. Both mods stay on the texture, so each copy sets them again, even for a plain one.
        SDL_SetTextureColorMod(texture, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8), static_cast<Uint8>(tint));
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(tint >> 24));
        const SDL_Rect to{x, y, kW, kH};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
    }
    static constexpr std::uint32_t kPlainTint = 0xffffffffu;
    std::vector<std::uint32_t> Pixels() {
        // SDL may hold copies back in a queue; without the flush the surface could lack the latest
        // ones.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        std::vector<std::uint32_t> out;
        for (int i = 0; i < surface->w * surface->h; ++i) out.push_back(p[i] & 0x00ffffffu);  // the top byte is padding
        return out;
    }
};

const PictureCache::Key kKey{Shape::Disc, 1, 2, "", 280, 180, 1, 0, false};
constexpr std::uint32_t kPlain = PicturePainter::kUntinted;

TEST(CanvasCopies, APictureCopiedInALaterFrameIsBlendedByUsAsSdlWouldCopyIt) {
    ASSERT_EQ(SDL_Init(0), 0);
    Canvas ours, sdl;
    CanvasCopies copies(ours.renderer, ours.surface);
    // Where it lands: inside, cut by each edge of the canvas, and cut by a clip.
    // Tinted as a fading twinkle is, or a coloured one.
    struct Case {
        int x, y;
        bool clipped;
        std::uint32_t tint = kPlain;
    };
    // On the 160 x 120 canvas, the copy at (-25, -9) keeps 45 x 36 pixels and the one at (120, 90)
    // keeps 40 x 30. With the clip, (30, 20) is cut on three sides to 60 x 40. The last tint has
    // opacity 0, so that copy must change nothing.
    const Case cases[] = {{20, 30, false}, {-25, -9, false}, {120, 90, false}, {30, 20, true}, {-5, 60, true},
                          {10, 40, false, 0x80ffffffu}, {-12, 70, true, 0xc090e0ffu}, {100, -20, false, 0x00ffffffu}};
    const SDL_Rect clip{35, 25, 60, 50};
    copies.BeginFrame();
    EXPECT_FALSE(copies.Copy(kKey, ours.entry, 0, 0, kPlain)) << "first seen: left to SDL";
    // A refused copy has to be drawn by the caller. Both canvases get it, so they are still equal
    // when the cases begin.
    ours.SdlCopy(0, 0);
    sdl.SdlCopy(0, 0);
    copies.BeginFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.clipped ? " clipped" : ""));
        SDL_RenderSetClipRect(ours.renderer, c.clipped ? &clip : nullptr);
        SDL_RenderSetClipRect(sdl.renderer, c.clipped ? &clip : nullptr);
        // The cases share one frame and pile up on the same canvases, and whole canvases are
        // compared, so a stray pixel outside the clip counts as well.
        ASSERT_TRUE(copies.Copy(kKey, ours.entry, c.x, c.y, c.tint));
        sdl.SdlCopy(c.x, c.y, c.tint);
        const std::vector<std::uint32_t> a = ours.Pixels(), b = sdl.Pixels();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u);
    }
    EXPECT_EQ(copies.Kept(), 1u);
    // One set of pixels takes 70 * 45 * 4 = 12600 bytes, so the two come to 25200.
    EXPECT_EQ(copies.Bytes(), static_cast<std::size_t>(2 * kW * kH * 4)) << "prepared, and as it is for tinted copies";
    SDL_Quit();
}

TEST(CanvasCopies, CopiesIntoATextureOrBeyondTheBudgetAreLeftToSdl) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Canvas c;
        CanvasCopies copies(c.renderer, c.surface);
        SDL_Texture* target = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 50, 50);
        // A second frame is enough for an ordinary picture, so with three a refusal can't be put
        // down to its being new.
        for (int frame = 0; frame < 3; ++frame) {
            copies.BeginFrame();
            SDL_SetRenderTarget(c.renderer, target);
            EXPECT_FALSE(copies.Copy(kKey, c.entry, 0, 0, kPlain)) << "into a texture";
            SDL_SetRenderTarget(c.renderer, nullptr);
            const SDL_Rect moved{10, 10, 100, 100};
            SDL_RenderSetViewport(c.renderer, &moved);
            EXPECT_FALSE(copies.Copy(kKey, c.entry, 0, 0, kPlain)) << "through a view that moves it";
            SDL_RenderSetViewport(c.renderer, nullptr);
        }
        SDL_DestroyTexture(target);
    }
    {
        Canvas c;
        // One byte less than the 12600 the picture needs.
        CanvasCopies copies(c.renderer, c.surface, kW * kH * 4 - 1);
        for (int frame = 0; frame < 3; ++frame) {
            copies.BeginFrame();
            EXPECT_FALSE(copies.Copy(kKey, c.entry, 0, 0, kPlain)) << "its pixels would not fit";
        }
        EXPECT_EQ(copies.Bytes(), 0u);
    }
    {
        Canvas c;
        CanvasCopies copies(c.renderer, c.surface);
        copies.BeginFrame();
        EXPECT_FALSE(copies.Copy(kKey, c.entry, 0, 0, kPlain));
        copies.BeginFrame();
        EXPECT_TRUE(copies.Copy(kKey, c.entry, 0, 0, kPlain));
        // Copied twice in one frame, it is still only one frame's use.
        const PictureCache::Key other{Shape::Ring, 1, 2, "", 280, 180, 1, 0, false};
        copies.BeginFrame();
        EXPECT_FALSE(copies.Copy(other, c.entry, 0, 0, kPlain));
        EXPECT_FALSE(copies.Copy(other, c.entry, 0, 0, kPlain));
        copies.BeginFrame();
        EXPECT_TRUE(copies.Copy(other, c.entry, 0, 0, kPlain));
        // Unused for long, it is let go, and starts over when it comes back.
        for (std::uint64_t frame = 0; frame <= CanvasCopies::kUnusedFrames + 30; ++frame) copies.BeginFrame();
        // The loop began kUnusedFrames + 31 frames without a copy, so the check doesn't depend on
        // the exact frame of release. Both keys must be gone.
        EXPECT_EQ(copies.Kept(), 0u);
        EXPECT_EQ(copies.Bytes(), 0u);
        EXPECT_FALSE(copies.Copy(kKey, c.entry, 0, 0, kPlain));
    }
    SDL_Quit();
}

TEST(CanvasCopies, ALargePictureIsKeptOnlyOnceItWasCopiedInManyFrames) {
    ASSERT_EQ(SDL_Init(0), 0);
    {
        Canvas c;
        constexpr int side = 130;  // over kLargePixels
        static_assert(side * side > CanvasCopies::kLargePixels);
        // Its pixels are never filled in: only the decision to keep it and the bytes counted are
        // checked.
        SDL_Texture* large = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
        PictureCache::Entry entry;
        entry.texture = large;
        entry.width = entry.height = side;
        CanvasCopies copies(c.renderer, c.surface);
        for (int frame = 1; frame <= CanvasCopies::kLargeFrames; ++frame) {
            copies.BeginFrame();
            EXPECT_FALSE(copies.Copy(kKey, entry, 0, 0, kPlain)) << "frame " << frame;
        }
        copies.BeginFrame();
        // The first kLargeFrames frames are all refused, so the copy is taken in frame
        // kLargeFrames + 1.
        EXPECT_TRUE(copies.Copy(kKey, entry, 0, 0, kPlain));
        // Only plain copies were asked for, so there is one set of pixels, 130 * 130 * 4 = 67600
        // bytes, not two as after tinted copies.
        EXPECT_EQ(copies.Bytes(), static_cast<std::size_t>(side * side * 4));
        SDL_DestroyTexture(large);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace td
#endif
