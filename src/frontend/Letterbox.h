#pragma once
#include "engine/Geometry.h"

namespace td {

// Where the 720 x 1280 layout sits inside an output of any size: scaled to fit, centred, the rest left as border.
class Letterbox {
public:
    Letterbox(int outputWidth, int outputHeight);

    // Output pixels per layout unit.
    float Scale() const { return scale_; }
    // The layout's rectangle in output pixels (whole pixels).
    Rect Destination() const { return destination_; }
    // An output point (pixels) in layout units; points on the border lie outside 0..720 x 0..1280.
    Vec2 ToLayout(Vec2 output) const;

private:
    float scale_ = 1;
    Rect destination_{};
};

}  // namespace td
