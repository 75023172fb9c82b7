#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>

namespace td {

// A large translucent picture (a layer of the sky, say) is mostly clear, with opaque parts here and there: blending
// it whole costs a blend of every pixel. Cut into tiles, it is copied as runs of tiles along each row: clear runs not
// at all, opaque ones without blending, the rest blended. That gives the same pixels as one blended copy.
class TileRuns {
public:
    static constexpr int kTile = 32;

    // Finds the runs of an ARGB8888 picture (colours not multiplied by their opacity) a strip of rows at a time,
    // from the top: `rows` rows starting at row `top`, a whole number of tiles high unless it is the last strip.
    void AddRows(const std::vector<std::uint32_t>& strip, int width, int top, int rows);
    void Clear() { runs_.clear(); }
    bool Empty() const { return runs_.empty(); }
    // Copies the picture, unscaled, with its top-left corner at (x, y); the texture is left blending.
    void Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) const;

private:
    struct Run {
        SDL_Rect area;
        bool opaque;
    };
    std::vector<Run> runs_;
};

}  // namespace td
