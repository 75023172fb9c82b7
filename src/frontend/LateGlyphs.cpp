/*
 * Queues glyph quads as they are drawn and blends them later into a caller's pixel buffer, in the
 * order they were taken. CopyQuads records each quad with the clip of that moment; BlendInto runs
 * the queue through BlendTexel and empties it. The queue holds a pointer to the page's texels, not
 * a copy, so they must stay in place until then.
 */
#include "frontend/LateGlyphs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace td {
bool LateGlyphs::CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) {
    if (!renderer_ || vertices.empty() || vertices.size() % 6 != 0) return false;
    // Halving INT_MIN keeps x + w in BlendInto from overflowing: the right edge comes to
    // 1073741823.
    SDL_Rect clip{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const std::size_t before = quads_.size();
    for (std::size_t i = 0; i < vertices.size(); i += 6) {
        Quad q;
        if (!q.Read(&vertices[i], side, view.x, view.y, false)) {
            // A text is taken whole or not at all: this call's quads go again, those of earlier
            // calls stay.
            quads_.resize(before);
            return false;
        }
        q.clip = clip;
        q.texels = texels;
        q.side = side;
        quads_.push_back(q);
    }
    return true;
}

std::uint32_t LateGlyphs::BlendTexel(std::uint32_t d, std::uint32_t t, std::uint32_t tint) {
    // As SDL's modulated blit blends: the texel modulated, its colours times its opacity, each step a whole division.
    const std::uint32_t a = (t >> 24) * (tint >> 24) / 255;
    // With texel alpha 128, tint alpha 255, an untinted colour 200 and 50 beneath it, a is 128 and
    // rest 127; the channel is 200 * 128 / 255 = 100 plus 127 * 50 / 255 = 24, so 124.
    const std::uint32_t rest = 255 - a;
    const auto channel = [&](int shift) {
        std::uint32_t c = ((t >> shift) & 255) * ((tint >> shift) & 255) / 255;
        if (a < 255) c = c * a / 255;
        return c + rest * ((d >> shift) & 255) / 255;
    };
    return ((a + rest * (d >> 24) / 255) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

void LateGlyphs::BlendInto(std::uint32_t* pixels, int w, int h, int x, int y) {
    for (const Quad& q : quads_) {
        const int x0 = std::max({q.to.x, q.clip.x, x}), x1 = std::min({q.to.x + q.to.w, q.clip.x + q.clip.w, x + w});
        const int y0 = std::max({q.to.y, q.clip.y, y}), y1 = std::min({q.to.y + q.to.h, q.clip.y + q.clip.h, y + h});
        for (int row = y0; row < y1; ++row) {
            std::uint32_t* out = pixels + static_cast<std::size_t>(row - y) * static_cast<std::size_t>(w);
            const std::uint32_t* in = q.texels + static_cast<std::size_t>(q.from.y + row - q.to.y) * static_cast<std::size_t>(q.side);
            for (int col = x0; col < x1; ++col) {
                const std::uint32_t t = in[q.from.x + col - q.to.x];
                if ((t >> 24) != 0) out[col - x] = BlendTexel(out[col - x], t, q.tint);  // most of a glyph's box is clear
            }
        }
    }
    blended_ += quads_.size();
    quads_.clear();
}

}  // namespace td
