#pragma once
#include "engine/Geometry.h"

namespace td {

// Where the view (the layout, grown to the output's aspect within limits) sits inside an output of any size:
// scaled to fit, centred, the rest left as border.
class Letterbox {
public:
    // The tallest and the widest view: a 9:21 phone, a 3:4 tablet. Beyond them the rest is border.
    static constexpr float kMaxViewHeight = 1680;
    static constexpr float kMaxViewWidth = 960;

    Letterbox(int outputWidth, int outputHeight, Vec2 view = {kLayoutWidth, kLayoutHeight});

    // The view for an output of this size: 720 wide and as tall as its aspect asks (1280 to 1680), or, for an
    // output wider than 9:16, 1280 tall and as wide as it asks (720 to 960). Even whole layout units; 720 x 1280 for an
    // output of no size.
    static Vec2 ViewFor(int outputWidth, int outputHeight);

    // Output pixels per layout unit.
    float Scale() const { return scale_; }
    // The view's rectangle in output pixels (whole pixels).
    Rect Destination() const { return destination_; }
    // An output point (pixels) in layout units; points on the border lie outside the view.
    Vec2 ToLayout(Vec2 output) const;

private:
    Vec2 view_;
    float scale_ = 1;
    Rect destination_{};
};

}  // namespace td
