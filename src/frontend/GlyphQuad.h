#pragma once
#include <cstdint>

#include <SDL_rect.h>
#include <SDL_render.h>

namespace td {

// A glyph's quad as the text painter makes it (six vertices: top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left; one colour), when SDL's software renderer copies it unscaled from its glyph page: where
// from, where to, and its colour.
struct GlyphQuad {
    SDL_Rect from, to;
    std::uint32_t tint = 0;  // ARGB8888

    // Reads the six vertices at `v` of a page `side` texels square, in a view whose corner is at (viewX, viewY):
    // false unless they make an upright rectangle of whole texels, as many pixels wide and high. SDL cuts its corner
    // to whole pixels towards zero where the view puts it, and its size likewise; with `wholeOnly`, only a quad
    // already on whole pixels is taken.
    bool Read(const SDL_Vertex* v, int side, int viewX, int viewY, bool wholeOnly);
};

}  // namespace td
