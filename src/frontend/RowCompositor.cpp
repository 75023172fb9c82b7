/*
 * Pictures are queued as layers, each already cut to its clip, then painted together row by row in
 * the order added. Both public adders end in Add, which drops what has no area left; Draw cuts the
 * rest to the canvas and empties the queue. Layers hold bare pointers, so pixels and tile runs
 * must stay alive until Draw.
 */
#include "frontend/RowCompositor.h"

#include <algorithm>
#include <cstring>

#include "frontend/TileRuns.h"

namespace td {

void RowCompositor::Add(Layer layer, int height, const SDL_Rect& clip) {
    layer.x0 = clip.x;
    layer.y0 = std::max(clip.y, layer.y);
    layer.x1 = clip.x + clip.w;
    layer.y1 = std::min(clip.y + clip.h, layer.y + height);
    if (layer.x0 < layer.x1 && layer.y0 < layer.y1) layers_.push_back(layer);
}

void RowCompositor::AddCopy(const std::uint32_t* pixels, int width, int height, int x, int y, const SDL_Rect& clip) {
    SDL_Rect within = clip;
    // Add takes the columns from the clip alone, so the picture's width is applied here: x = -5,
    // width 20 and a clip from 0 to 10 give 10 columns from 0. Without overlap, w is zero or less
    // and Add drops the layer.
    within.x = std::max(clip.x, x);
    within.w = std::min(clip.x + clip.w, x + width) - within.x;
    Add({pixels, nullptr, width, x, y, 0, 0, 0, 0}, height, within);
}

void RowCompositor::AddBlend(const TileRuns& tiles, int x, int y, const SDL_Rect& clip) {
    Add({nullptr, &tiles, 0, x, y, 0, 0, 0, 0}, tiles.KeptRows(), clip);
}

void RowCompositor::Draw(SDL_Surface* canvas) {
    const bool keepAlpha = canvas->format->format == SDL_PIXELFORMAT_ARGB8888;
    int top = canvas->h, bottom = 0;
    for (Layer& l : layers_) {
        l.x0 = std::max(l.x0, 0), l.y0 = std::max(l.y0, 0);
        l.x1 = std::min(l.x1, canvas->w), l.y1 = std::min(l.y1, canvas->h);
        top = std::min(top, l.y0), bottom = std::max(bottom, l.y1);
    }
    auto* out = static_cast<std::uint8_t*>(canvas->pixels);
    for (int row = top; row < bottom; ++row) {
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(row) * canvas->pitch);
        for (const Layer& l : layers_) {
            // Cutting to the canvas can leave x0 past x1; a negative width would become a huge
            // memcpy count.
            if (row < l.y0 || row >= l.y1 || l.x0 >= l.x1) continue;
            if (l.tiles) {
                l.tiles->BlendRow(dst, row - l.y, l.x, l.x0, l.x1, keepAlpha);
                continue;
            }
            const std::uint32_t* src = l.pixels + static_cast<std::size_t>(row - l.y) * static_cast<std::size_t>(l.width);
            std::memcpy(dst + l.x0, src + (l.x0 - l.x), static_cast<std::size_t>(l.x1 - l.x0) * 4);
        }
    }
    layers_.clear();
}

}  // namespace td
