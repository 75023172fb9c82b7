/*
 * Works out the canvas's view, CSS size and pixel size from the page's size, replacing non-finite
 * or too small inputs by 1 so no later division meets a zero.
 */
#include "frontend/CanvasFit.h"

#include <algorithm>
#include <cmath>

#include "frontend/Letterbox.h"

namespace td {

CanvasFit CanvasFit::For(float cssWidth, float cssHeight, float pixelRatio) {
    const float ratio = pixelRatio > 0 && std::isfinite(pixelRatio) ? pixelRatio : 1;
    const float w = std::isfinite(cssWidth) ? std::max(cssWidth, 1.0f) : 1;
    const float h = std::isfinite(cssHeight) ? std::max(cssHeight, 1.0f) : 1;
    CanvasFit fit;
    // The shape in device pixels, where rounding is finest.
    fit.view = Letterbox::ViewFor(static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio)));
    const float scale = std::min(w / fit.view.x, h / fit.view.y);
    fit.cssWidth = fit.view.x * scale;
    fit.cssHeight = fit.view.y * scale;
    // The cap lowers the ratio for both sides, which keeps the shape: at a CSS height of 900 and
    // ratio 3, 2160 / 900 = 2.4 is used.
    const float pixels = std::min(ratio, static_cast<float>(kMaxPixelHeight) / fit.cssHeight);
    fit.pixelWidth = std::max(1, static_cast<int>(std::lround(fit.cssWidth * pixels)));
    fit.pixelHeight = std::max(1, static_cast<int>(std::lround(fit.cssHeight * pixels)));
    return fit;
}

}  // namespace td
