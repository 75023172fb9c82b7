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
    // Keeps the pixels of the rows added from now on, `count` of them in all, so Blend can copy the picture: only
    // those of the spans that are not clear (a sky's picture is mostly clear).
    void KeepPixels(std::size_t count);
    bool Empty() const { return runs_.empty(); }
    // Copies the picture, unscaled, with its top-left corner at (x, y); the texture is left blending.
    void Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) const;
    // The same copy from the kept pixels, straight into a 32-bit RGB888 or ARGB8888 picture and only within
    // `clip`: the very pixels Copy gives there (the renderer must have flushed what it drew into `canvas`). Clear
    // pixels are skipped and opaque ones copied by spans of each row, finer than the tiles.
    void Blend(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip) const;
    // How many rows of pixels are kept.
    int KeptRows() const { return keep_ ? static_cast<int>(rowSpans_.size()) - 1 : 0; }
    // Blend's work on one row: kept row `r` onto `dst`, a row of the canvas whose pixel x0 the picture's first
    // pixel lands on, within the canvas' columns [cx0, cx1).
    void BlendRow(std::uint32_t* dst, int r, int x, int cx0, int cx1, bool keepAlpha) const;

    // Blend goes by the kept pixels' own rows: a clear gap or an opaque stretch shorter than this stays inside the
    // span of blended pixels around it (blending it gives the same pixels).
    static constexpr int kMinSpan = 32;

private:
    struct Run {
        SDL_Rect area;
        bool opaque;
    };
    // Pixels [x0, x1) of a kept row that are not all clear; copied without blending when opaque. Its pixels are
    // kept from pixels_[at] on.
    struct Span {
        int x0, x1;
        bool opaque;
        std::size_t at = 0;
    };
    void AddSpans(const std::uint32_t* row, int width);

    std::vector<Run> runs_;
    bool keep_ = false;
    int width_ = 0;
    std::size_t keptRows_ = 0;  // of the picture, all told
    std::vector<std::uint32_t> pixels_;  // the spans', one after the other, when kept, prepared for PixelBlend::Blend
    std::vector<Span> spans_;            // of the kept rows, row by row
    std::vector<std::uint32_t> rowSpans_;  // row r's spans are [rowSpans_[r], rowSpans_[r + 1])
};

}  // namespace td
