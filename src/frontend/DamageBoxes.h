#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace td {

// Whole pixels of the layout picture, [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    void Join(const PixelBox& o) { *this = {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)}; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The arithmetic of the areas a frame draws again and copies to the output: plain integers, no drawing.
namespace damage {

// The layout picture of a 720 x 1280 view (a larger view passes its own box as `layout`).
constexpr PixelBox kWholeLayout{0, 0, static_cast<int>(kLayoutWidth), static_cast<int>(kLayoutHeight)};

// The whole pixels a rectangle touches, `margin` more all round.
PixelBox Around(const Rect& r, int margin);
// The part of `box` inside `bounds`.
PixelBox Within(const PixelBox& box, const PixelBox& bounds);

// Joins overlapping boxes until none overlap (a joined box may reach boxes already passed); true when any joined.
bool JoinOverlapping(std::vector<PixelBox>& boxes);

// Settles a frame's damage. A box that cuts into one of `whole` (pictures that come out a little different where a
// clip cuts them, so are drawn whole or not at all) grows to hold it; overlapping boxes join, so no pixel is drawn
// twice; boxes keep inside the layout; damage over `wholeShare` of the layout becomes the whole layout, in one go.
void Settle(std::vector<PixelBox>& damage, const std::vector<PixelBox>& whole, double wholeShare,
            const PixelBox& layout = kWholeLayout);

// The layout boxes widened to where layout pixels and the pixels of a `outputWidth` x `outputHeight` copy of the
// layout line up, and joined, so each copied area lands exactly where it would in a copy of the whole.
void AlignToOutput(const std::vector<PixelBox>& boxes, int outputWidth, int outputHeight, std::vector<PixelBox>& out,
                   const PixelBox& layout = kWholeLayout);
// Where an aligned layout box lands in such a copy placed at (x, y).
PixelBox OutputOf(const PixelBox& box, int x, int y, int outputWidth, int outputHeight,
                  const PixelBox& layout = kWholeLayout);

}  // namespace damage
}  // namespace td
