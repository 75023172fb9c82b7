/*
 * Fits a view into an output with one scale for both axes and maps output points back through the
 * resulting rectangle. ViewFor picks the view's shape, the constructor places it, and ToLayout
 * inverts that placement.
 */
#include "frontend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace td {

Letterbox::Letterbox(int outputWidth, int outputHeight, Vec2 view) : view_(view) {
    const float w = static_cast<float>(std::max(outputWidth, 1));
    const float h = static_cast<float>(std::max(outputHeight, 1));
    scale_ = std::min(w / view.x, h / view.y);
    const float dw = std::round(view.x * scale_);
    const float dh = std::round(view.y * scale_);
    // When the spare pixels are odd in number, flooring puts the extra one on the right or bottom
    // border.
    destination_ = {std::floor((w - dw) / 2), std::floor((h - dh) / 2), dw, dh};
}

Vec2 Letterbox::ViewFor(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {kLayoutWidth, kLayoutHeight};  // no shape yet
    const auto w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    // Even sizes keep the view's centre on a whole pixel, where the layout's centre is.
    const auto even = [](float v) { return std::round(v / 2) * 2; };
    // Compares aspects without dividing: 1080 x 2400 gives 1728000 >= 1382400, so the width stays
    // 720 and the height becomes 720 * 2400 / 1080 = 1600.
    if (h * kLayoutWidth >= w * kLayoutHeight)
        return {kLayoutWidth, std::clamp(even(kLayoutWidth * h / w), kLayoutHeight, kMaxViewHeight)};
    return {std::clamp(even(kLayoutHeight * w / h), kLayoutWidth, kMaxViewWidth), kLayoutHeight};
}

Vec2 Letterbox::ToLayout(Vec2 output) const {
    return {(output.x - destination_.x) * view_.x / destination_.w,
            (output.y - destination_.y) * view_.y / destination_.h};
}

}  // namespace td
