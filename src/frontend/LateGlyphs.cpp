#include "frontend/LateGlyphs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace td {
bool LateGlyphs::PlainQuad(const SDL_Vertex* v, int side, int viewX, int viewY, Quad& quad) {
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left: an upright rectangle in one colour.
    const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
               a.tex_coord.y == b.tex_coord.y;
    };
    const auto sameColor = [](const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!same(v[2], v[3]) || !same(v[0], v[5])) return false;
    for (int k = 1; k < 6; ++k)
        if (!sameColor(v[k].color, v[0].color)) return false;
    const SDL_Vertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[4];
    if (tl.position.y != tr.position.y || bl.position.y != br.position.y || tl.position.x != bl.position.x ||
        tr.position.x != br.position.x || tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y ||
        tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x)
        return false;
    // Whole texels, and as many pixels: SDL's software renderer then copies the quad unscaled, its corner cut to
    // whole pixels (towards zero, where the view puts it) and its size to whole pixels too.
    const float s = static_cast<float>(side);
    const float texels[] = {tl.tex_coord.x * s, tl.tex_coord.y * s, br.tex_coord.x * s, br.tex_coord.y * s};
    int whole[8];
    for (int k = 0; k < 4; ++k) {
        if (texels[k] != std::floor(texels[k])) return false;
        whole[k + 4] = static_cast<int>(texels[k]);
    }
    if (std::fabs(tl.position.x) > 1e6f || std::fabs(tl.position.y) > 1e6f) return false;
    whole[0] = static_cast<int>(static_cast<float>(viewX) + tl.position.x) - viewX;
    whole[1] = static_cast<int>(static_cast<float>(viewY) + tl.position.y) - viewY;
    whole[2] = whole[0] + static_cast<int>(br.position.x - tl.position.x);
    whole[3] = whole[1] + static_cast<int>(br.position.y - tl.position.y);
    quad.to = {whole[0], whole[1], whole[2] - whole[0], whole[3] - whole[1]};
    quad.from = {whole[4], whole[5], whole[6] - whole[4], whole[7] - whole[5]};
    if (quad.to.w <= 0 || quad.to.h <= 0 || quad.to.w != quad.from.w || quad.to.h != quad.from.h) return false;
    if (quad.from.x < 0 || quad.from.y < 0 || quad.from.x + quad.from.w > side || quad.from.y + quad.from.h > side) return false;
    const SDL_Color c = tl.color;
    quad.tint = (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
                (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    return true;
}

bool LateGlyphs::CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) {
    if (!renderer_ || vertices.empty() || vertices.size() % 6 != 0) return false;
    SDL_Rect clip{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const std::size_t before = quads_.size();
    for (std::size_t i = 0; i < vertices.size(); i += 6) {
        Quad q;
        if (!PlainQuad(&vertices[i], side, view.x, view.y, q)) {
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
