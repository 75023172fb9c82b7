#pragma once
#include "engine/Geometry.h"

namespace td {

// How the game's canvas sits in a web page that gives it `cssWidth` x `cssHeight` CSS pixels (the viewport inside
// its safe areas) on a screen of `pixelRatio` device pixels per CSS pixel: the view for that shape, the CSS size
// that shows the view whole and as large as it fits, and the canvas's own pixels, the CSS size times the pixel
// ratio, at most kMaxPixelHeight tall (a 3x phone would otherwise ask for 2500 rows).
struct CanvasFit {
    static constexpr int kMaxPixelHeight = 2160;

    Vec2 view;
    float cssWidth = 0, cssHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;

    static CanvasFit For(float cssWidth, float cssHeight, float pixelRatio);
};

}  // namespace td
