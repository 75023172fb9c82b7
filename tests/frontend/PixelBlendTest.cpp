// Our blend against SDL's own software blit: the very same pixels, for every opacity and every pair of source and
// destination values in each channel. Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frontend/PixelBlend.h"

namespace td {
namespace {

// Draws the same 256 x 256 pictures twice, once through PixelBlend and once through
// SDL_BlitSurface, and compares the results pixel by pixel. Source and Destination fill the
// pictures so that one pass meets every pair of source and destination values in each colour
// channel, and the tests repeat that pass over the source's opacities. Both destinations are
// refilled before each pass, because drawing overwrites them. The first test compares all 32 bits
// of a pixel, the tinted one only the three colour bytes.
constexpr int kSide = 256;  // x: the source's value, y: the destination's, in every channel (mapped differently)

// The three colour channels run through the values in different orders, so a mix-up of channels
// shows. As 7 is odd, s * 7 taken modulo 256 still reaches each value once: s = 40 gives red 40,
// green 215 and blue 24.
std::uint32_t Source(std::uint32_t alpha, std::uint32_t s) {
    return (alpha << 24) | (s << 16) | ((255 - s) << 8) | ((s * 7) & 255);
}

// For a fixed s, each of the four bytes takes all 256 values as d runs, since 13 is odd. Mixing s
// into the top byte varies the destination's opacity along a row too: d = 200, s = 10 gives alpha
// 50, red 200, green 29, blue 55.
std::uint32_t Destination(std::uint32_t d, std::uint32_t s) {
    return (((d * 13 + s) & 255) << 24) | (d << 16) | (((d + 85) & 255) << 8) | (255 - d);
}

struct Case {
    std::string name;
    Uint32 format;
    SDL_BlendMode mode;
    // Read only when blending; the two copying cases leave it at its default.
    PixelBlend::Lanes lanes = PixelBlend::Lanes::One;
};

// Prepared, then each row done in ragged pieces, so the loops' ends and their single pixels are checked as well as
// their bulk.
void Ours(std::vector<std::uint32_t>& dst, std::vector<std::uint32_t> src, const Case& c) {
    // Blend expects a source that has been through Prepare, while Copy takes it as it is. Prepare
    // works on this function's own copy, so the caller's source keeps the values its failure
    // message prints.
    if (c.mode == SDL_BLENDMODE_BLEND) PixelBlend::Prepare(src.data(), static_cast<int>(src.size()));
    for (int y = 0; y < kSide; ++y) {
        // Row y is cut into pieces of 1 to 13 pixels, the last one shortened to fit: row 12 has
        // nineteen pieces of 13 and one of 9.
        for (int x = 0, piece = 1 + y % 13; x < kSide; x += piece) {
            const int n = std::min(piece, kSide - x);
            const std::size_t at = static_cast<std::size_t>(y * kSide + x);
            if (c.mode == SDL_BLENDMODE_BLEND)
                PixelBlend::Blend(dst.data() + at, src.data() + at, n, c.lanes);
            else
                PixelBlend::Copy(dst.data() + at, src.data() + at, n, c.format == SDL_PIXELFORMAT_ARGB8888);
        }
    }
}

TEST(PixelBlend, GivesSdlsOwnPixelsForEveryOpacityAndEveryPairOfValues) {
    using Lanes = PixelBlend::Lanes;
    std::vector<Case> cases = {
        {"copied onto RGB888", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE},
        {"copied onto ARGB8888", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE},
    };
    // Every way of blending this processor has, onto the layout picture's format and onto ARGB8888.
    const std::pair<Lanes, const char*> ways[] = {{Lanes::One, "one"}, {Lanes::Four, "four"}, {Lanes::Eight, "eight"}};
    for (const auto& [lanes, name] : ways) {
        // Calling Blend with lanes the processor lacks is avoided here, so the number of cases
        // differs between machines.
        if (!PixelBlend::Has(lanes)) continue;
        const std::string step = std::string(", ") + name + " at a step";
        cases.push_back({"blended onto RGB888" + step, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, lanes});
        cases.push_back({"blended onto ARGB8888" + step, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, lanes});
    }
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(src, nullptr);
    std::vector<std::uint32_t> source(kSide * kSide), before(kSide * kSide), ours;
    for (const Case& c : cases) {
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, c.format);
        ASSERT_NE(dst, nullptr);
        // The pictures are copied in with one memcpy and read back by a flat index, which holds
        // only if rows have no padding between them.
        ASSERT_EQ(dst->pitch, kSide * 4);
        // SDL turns blending on by itself for a surface with alpha, so the copying cases must
        // switch it off explicitly.
        SDL_SetSurfaceBlendMode(src, c.mode);
        long differing = 0;
        for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
            for (std::uint32_t y = 0; y < kSide; ++y)
                for (std::uint32_t x = 0; x < kSide; ++x) {
                    source[y * kSide + x] = Source(alpha, x);
                    before[y * kSide + x] = Destination(y, x);
                }
            std::memcpy(src->pixels, source.data(), source.size() * 4);
            std::memcpy(dst->pixels, before.data(), before.size() * 4);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
            ours = before;
            Ours(ours, source, c);
            const auto* sdl = static_cast<const std::uint32_t*>(dst->pixels);
            for (std::size_t i = 0; i < ours.size(); ++i) {
                if (ours[i] == sdl[i]) continue;
                // Only the first differing pixel of a case is printed; the rest are just counted,
                // as a case compares 256 x 65536 pixels.
                if (differing++ == 0)
                    ADD_FAILURE() << c.name << ": source " << std::hex << source[i] << " onto " << before[i] << " gives "
                                  << ours[i] << ", SDL " << sdl[i];
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
}

// A copy modulated by a tint (a glyph in its label's colour, a shadow in half-clear black), untinted too.
TEST(PixelBlend, TintedGivesSdlsOwnPixelsForEveryOpacityAndEveryPairOfValues) {
    // Each tint is laid out as ARGB, its top byte scaling the source's opacity.
    const struct {
        const char* name;
        std::uint32_t tint;
    } tints[] = {
        {"untinted", 0xffffffffu},   {"coloured", 0xffd0a040u},  {"faded", 0x80ffffffu},
        {"coloured and faded", 0x9340c0ffu}, {"half-clear black", 0x7f000000u}, {"clear", 0x00ffffffu},
    };
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(src, nullptr);
    ASSERT_NE(dst, nullptr);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    std::vector<std::uint32_t> source(kSide * kSide), before(kSide * kSide), ours;
    for (const auto& t : tints) {
        // The casts keep the low byte of each shift: 0xffd0a040 gives 0xd0, 0xa0 and 0x40.
        SDL_SetSurfaceColorMod(src, static_cast<Uint8>(t.tint >> 16), static_cast<Uint8>(t.tint >> 8), static_cast<Uint8>(t.tint));
        SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(t.tint >> 24));
        long differing = 0;
        // Steps of 3 give 86 opacities and still include both ends, 0 and 255.
        for (std::uint32_t alpha = 0; alpha < 256; alpha += 3) {
            for (std::uint32_t y = 0; y < kSide; ++y)
                for (std::uint32_t x = 0; x < kSide; ++x) {
                    source[y * kSide + x] = Source(alpha, x);
                    before[y * kSide + x] = Destination(y, x) & 0x00ffffffu;
                }
            std::memcpy(src->pixels, source.data(), source.size() * 4);
            std::memcpy(dst->pixels, before.data(), before.size() * 4);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
            ours = before;
            for (int y = 0; y < kSide; ++y)  // in ragged pieces, as a clip cuts rows
                for (int x = 0, piece = 1 + y % 11; x < kSide; x += piece) {
                    const std::size_t at = static_cast<std::size_t>(y * kSide + x);
                    // The source goes in as it is, without Prepare, and the tint is passed along
                    // with every piece.
                    PixelBlend::BlendTinted(ours.data() + at, source.data() + at, std::min(piece, kSide - x), t.tint);
                }
            const auto* sdl = static_cast<const std::uint32_t*>(dst->pixels);
            for (std::size_t i = 0; i < ours.size(); ++i) {
                // The top byte of RGB888 is padding, not shown.
                if ((ours[i] & 0x00ffffffu) == (sdl[i] & 0x00ffffffu)) continue;
                if (differing++ == 0)
                    ADD_FAILURE() << t.name << ": source " << std::hex << source[i] << " onto " << before[i] << " gives "
                                  << ours[i] << ", SDL " << sdl[i];
            }
        }
        EXPECT_EQ(differing, 0) << t.name;
    }
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
}

}  // namespace
}  // namespace td
#endif
