#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>
#include <SDL_surface.h>

namespace td {

// A large translucent picture (a layer of the sky, say) is mostly clear, with opaque parts here and there: blending
// it whole costs a blend of every pixel. Cut into tiles, it is copied as runs of tiles along each row: clear runs not
// at all, opaque ones without blending, the rest blended. That gives the same pixels as one blended copy.
class TileRuns {
public:
    static constexpr int kTile = 32;

    // Finds the runs of an ARGB8888 picture (colours not multiplied by their opacity) a strip of rows at a time,
    // from the top: `rows` rows starting at row `top`, a whole number of tiles high unless it is the last strip.
    // The rows are kept too when KeepPixels was called since the last Clear.
    void AddRows(const std::vector<std::uint32_t>& strip, int width, int top, int rows);
    void Clear();
    // Keeps the pixels of the rows added from now on, `count` of them in all, so Blend can copy the picture.
    void KeepPixels(std::size_t count);
    bool Empty() const { return runs_.empty(); }
    // Copies the picture, unscaled, with its top-left corner at (x, y); the texture is left blending.
    void Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) const;
    // The same copy from the kept pixels, straight into a 32-bit RGB888 or ARGB8888 picture and only within
    // `clip`: the very pixels Copy gives there (the renderer must have flushed what it drew into `canvas`).
    void Blend(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip) const;

private:
    struct Run {
        SDL_Rect area;
        bool opaque;
    };
    std::vector<Run> runs_;
    bool keep_ = false;
    int width_ = 0;
    std::vector<std::uint32_t> pixels_;  // row by row, `width_` a row, when kept, prepared for PixelBlend::Blend
};

}  // namespace td
