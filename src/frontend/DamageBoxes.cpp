/*
 * Integer box arithmetic for redrawing only what changed. Settle turns a frame's raw damage into
 * separate boxes inside the layout, AlignToOutput widens boxes until their edges fall on whole
 * output pixels, and OutputOf then maps such a box to the output. JoinOverlapping serves both of
 * the first two.
 */
#include "frontend/DamageBoxes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace td::damage {

PixelBox Around(const Rect& r, int margin) {
    // Floor and ceil take in partly covered pixels: x = 10.2 and w = 5.5 with margin 1 give 9 to
    // 17.
    return {static_cast<int>(std::floor(r.x)) - margin, static_cast<int>(std::floor(r.y)) - margin,
            static_cast<int>(std::ceil(r.x + r.w)) + margin, static_cast<int>(std::ceil(r.y + r.h)) + margin};
}

PixelBox Within(const PixelBox& box, const PixelBox& bounds) {
    return {std::max(box.x0, bounds.x0), std::max(box.y0, bounds.y0), std::min(box.x1, bounds.x1), std::min(box.y1, bounds.y1)};
}

bool JoinOverlapping(std::vector<PixelBox>& boxes) {
    bool joined = false;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (boxes[i].Overlaps(boxes[j])) {
                    boxes[i].Join(boxes[j]);
                    // The erase moves the next box into place j, so j advances only when nothing
                    // was joined.
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = again = true;
                } else {
                    ++j;
                }
            }
        }
    }
    return joined;
}

void Settle(std::vector<PixelBox>& damage, const std::vector<PixelBox>& whole, double wholeShare, const PixelBox& layout) {
    // A box over all the layout takes in every other (a drag's moving skies): the many small ones need no joining.
    if (std::any_of(damage.begin(), damage.end(), [&layout](const PixelBox& d) { return d.Holds(layout); })) {
        damage.assign(1, layout);
        return;
    }
    // Growing over a whole picture can make a box meet another box, and a joined box can cut into
    // another picture, so both steps repeat until neither changes anything. Boxes only grow or
    // merge here, so this ends.
    for (bool changed = true; changed;) {
        changed = JoinOverlapping(damage);
        for (PixelBox& d : damage) {
            for (const PixelBox& w : whole) {
                if (d.Overlaps(w) && !d.Holds(w)) {
                    d.Join(w);
                    changed = true;
                }
            }
        }
    }
    std::int64_t area = 0;
    for (PixelBox& d : damage) {
        // Clipping waits until the joining is done; the boxes no longer overlap, so the sum counts
        // no pixel twice.
        d = Within(d, layout);
        area += d.Area();
    }
    if (static_cast<double>(area) > wholeShare * static_cast<double>(layout.Area())) damage.assign(1, layout);
}

void AlignToOutput(const std::vector<PixelBox>& boxes, int outputWidth, int outputHeight, std::vector<PixelBox>& out,
                   const PixelBox& layout) {
    const int lw = layout.x1, lh = layout.y1;
    // The step is the smallest run of layout pixels that is a whole number of output pixels. For
    // 720 to 1080 it is 2 (gcd 360), so 5 to 9 widens to 4 to 10, which OutputOf maps to exactly 6
    // to 15.
    const int stepX = lw / std::gcd(lw, outputWidth), stepY = lh / std::gcd(lh, outputHeight);
    out.clear();
    for (const PixelBox& b : boxes) {
        out.push_back({b.x0 / stepX * stepX, b.y0 / stepY * stepY, std::min(lw, (b.x1 + stepX - 1) / stepX * stepX),
                       std::min(lh, (b.y1 + stepY - 1) / stepY * stepY)});
    }
    JoinOverlapping(out);  // areas drawn in several frames may overlap: copy each pixel once
}

PixelBox OutputOf(const PixelBox& box, int x, int y, int outputWidth, int outputHeight, const PixelBox& layout) {
    const int lw = layout.x1, lh = layout.y1;
    return {x + box.x0 * outputWidth / lw, y + box.y0 * outputHeight / lh, x + box.x1 * outputWidth / lw,
            y + box.y1 * outputHeight / lh};
}

}  // namespace td::damage
