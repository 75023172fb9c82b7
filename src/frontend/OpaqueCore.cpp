#include "frontend/OpaqueCore.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace td {
namespace {

constexpr int kMinSide = 16;

bool Opaque(std::uint32_t p) { return (p >> 24) == 0xff; }

#if defined(__SSE2__)
// A bit for each of the four pixels at `p` that is opaque.
int OpaqueBits(const std::uint32_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i full = _mm_cmpeq_epi32(_mm_or_si128(v, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi32(-1));
    return _mm_movemask_ps(_mm_castsi128_ps(full));
}
#endif

// The first x from `from` up to `to` (exclusive) whose pixel is not opaque, or `to`.
int FirstClearRightwards(const std::uint32_t* row, int from, int to) {
    int x = from;
#if defined(__SSE2__)
    for (; x + 4 <= to; x += 4) {
        const int bits = OpaqueBits(row + x);
        if (bits != 0xf) return x + __builtin_ctz(~bits & 0xf);
    }
#endif
    while (x < to && Opaque(row[x])) ++x;
    return x;
}

// The last x from `from` down to `to` (inclusive) whose pixel is not opaque, or `to` - 1.
int FirstClearLeftwards(const std::uint32_t* row, int from, int to) {
    int x = from;
#if defined(__SSE2__)
    for (; x - 3 >= to; x -= 4) {
        const int bits = OpaqueBits(row + x - 3);
        if (bits != 0xf) return x - 3 + 31 - __builtin_clz(~bits & 0xf);
    }
#endif
    while (x >= to && Opaque(row[x])) --x;
    return x;
}

}  // namespace

SDL_Rect OpaqueCore(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const SDL_Rect none{0, 0, 0, 0};
    if (width < kMinSide || height < kMinSide || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return none;
    const int cx = width / 2, cy = height / 2;
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; };
    if (!Opaque(at(cx, cy))) return none;
    // The opaque run of row y through the middle column, within [left, right). The row not taken in a step is
    // asked again in the next, within bounds that only narrowed: its run is the one found then, cut to them.
    struct Found {
        int y = -1;
        bool opaque = false;
        int left = 0, right = 0;
    };
    auto run = [&](Found& found, int y, int left, int right, int& runLeft, int& runRight) {
        if (found.y != y) {
            found.y = y;
            found.opaque = Opaque(at(cx, y));
            if (found.opaque) {
                const std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
                found.left = FirstClearLeftwards(row, cx - 1, left) + 1;
                found.right = FirstClearRightwards(row, cx + 1, right);
            }
        }
        runLeft = std::max(found.left, left);
        runRight = std::min(found.right, right);
        return found.opaque;
    };
    Found middle, above, below;
    int left = 0, right = width;
    run(middle, cy, 0, width, left, right);
    int top = cy, bottom = cy + 1;
    // Grow a row at a time, up or down, whichever keeps the larger area, while the area grows.
    for (;;) {
        const long area = static_cast<long>(right - left) * (bottom - top);
        int upLeft = 0, upRight = 0, downLeft = 0, downRight = 0;
        long up = -1, down = -1;
        if (top > 0 && run(above, top - 1, left, right, upLeft, upRight))
            up = static_cast<long>(upRight - upLeft) * (bottom - top + 1);
        if (bottom < height && run(below, bottom, left, right, downLeft, downRight))
            down = static_cast<long>(downRight - downLeft) * (bottom - top + 1);
        if (std::max(up, down) <= area) break;
        if (up >= down) {
            --top;
            left = upLeft;
            right = upRight;
        } else {
            ++bottom;
            left = downLeft;
            right = downRight;
        }
    }
    const SDL_Rect core{left, top, right - left, bottom - top};
    // Four more copies pay for themselves only when the core is a good part of the picture.
    if (core.w < kMinSide || core.h < kMinSide || static_cast<long>(core.w) * core.h * 8 < static_cast<long>(width) * height)
        return none;
    return core;
}

void CopyAroundCore(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const SDL_Rect& core, int x, int y) {
    if (core.w <= 0 || core.h <= 0) {
        const SDL_Rect dst{x, y, width, height};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect coreDst{x + core.x, y + core.y, core.w, core.h};
    SDL_RenderCopy(renderer, texture, &core, &coreDst);
    SDL_SetTextureBlendMode(texture, blend);
    const int coreBottom = core.y + core.h, coreRight = core.x + core.w;
    const SDL_Rect strips[] = {{0, 0, width, core.y},
                               {0, coreBottom, width, height - coreBottom},
                               {0, core.y, core.x, core.h},
                               {coreRight, core.y, width - coreRight, core.h}};
    for (const SDL_Rect& s : strips) {
        if (s.w <= 0 || s.h <= 0) continue;
        const SDL_Rect dst{x + s.x, y + s.y, s.w, s.h};
        SDL_RenderCopy(renderer, texture, &s, &dst);
    }
}

}  // namespace td
