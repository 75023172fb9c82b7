/*
 * Decides whether six vertices amount to a plain, unscaled copy of texels and, if so, turns them
 * into whole-number rectangles and a packed tint. Read goes from equality tests on the corners,
 * through the texel and position checks, to the cuts that place the target. Its fields are to be
 * used after a true result, since a late refusal leaves both rectangles already overwritten.
 */
#include "frontend/GlyphQuad.h"

#include <cmath>

namespace td {

bool GlyphQuad::Read(const SDL_Vertex* v, int side, int viewX, int viewY, bool wholeOnly) {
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
    const float s = static_cast<float>(side);
    const float texels[] = {tl.tex_coord.x * s, tl.tex_coord.y * s, br.tex_coord.x * s, br.tex_coord.y * s};
    int whole[4];
    for (int k = 0; k < 4; ++k) {
        // A whole texel number divided by a power-of-two side such as 512 and multiplied back is
        // exact in float, so no tolerance is needed.
        if (texels[k] != std::floor(texels[k])) return false;
        whole[k] = static_cast<int>(texels[k]);
    }
    const float corners[] = {tl.position.x, tl.position.y, br.position.x, br.position.y};
    // The limit keeps the casts to int below within range.
    for (const float c : corners)
        if (std::fabs(c) > 1e6f || (wholeOnly && c != std::floor(c))) return false;
    // The view offset goes in before the cut towards zero: with viewX 10 and x -0.5, 9.5 becomes 9
    // and the result is -1, where cutting x alone would give 0.
    const int x0 = static_cast<int>(static_cast<float>(viewX) + tl.position.x) - viewX;
    const int y0 = static_cast<int>(static_cast<float>(viewY) + tl.position.y) - viewY;
    to = {x0, y0, static_cast<int>(br.position.x - tl.position.x), static_cast<int>(br.position.y - tl.position.y)};
    from = {whole[0], whole[1], whole[2] - whole[0], whole[3] - whole[1]};
    if (to.w <= 0 || to.h <= 0 || to.w != from.w || to.h != from.h) return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > side || from.y + from.h > side) return false;
    const SDL_Color c = tl.color;
    tint = (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    return true;
}

}  // namespace td
