#pragma once
#include <cstdint>
#include <vector>

#include <SDL_rect.h>
#include <SDL_surface.h>

namespace td {

class TileRuns;

// Draws a run of kept pictures, one over the other, into a 32-bit canvas a row at a time: each row of the canvas
// gets every picture's part of it in turn while the row is still in the processor's cache, instead of the whole
// area being read and written once a picture. The pixels are those of drawing the pictures one after the other.
class RowCompositor {
public:
    // Forgets the pictures added.
    void Clear() { layers_.clear(); }
    bool Empty() const { return layers_.empty(); }
    // An opaque picture in the canvas' own format, `width` x `height` pixels a row after the other, copied as it is
    // with its top-left corner at (x, y), within `clip`.
    void AddCopy(const std::uint32_t* pixels, int width, int height, int x, int y, const SDL_Rect& clip);
    // A picture blended from the pixels its tile runs keep, with its top-left corner at (x, y), within `clip`.
    void AddBlend(const TileRuns& tiles, int x, int y, const SDL_Rect& clip);
    // Draws the pictures added, in the order added, and forgets them.
    void Draw(SDL_Surface* canvas);

private:
    struct Layer {
        const std::uint32_t* pixels;  // copied, when not blended
        const TileRuns* tiles;        // blended
        int width;
        int x, y;
        int x0, y0, x1, y1;  // the canvas' pixels it may change
    };
    void Add(Layer layer, int height, const SDL_Rect& clip);

    std::vector<Layer> layers_;
};

}  // namespace td
