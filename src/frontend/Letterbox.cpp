#include "frontend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace td {

Letterbox::Letterbox(int outputWidth, int outputHeight) {
    const float w = static_cast<float>(std::max(outputWidth, 1));
    const float h = static_cast<float>(std::max(outputHeight, 1));
    scale_ = std::min(w / kLayoutWidth, h / kLayoutHeight);
    const float dw = std::round(kLayoutWidth * scale_);
    const float dh = std::round(kLayoutHeight * scale_);
    destination_ = {std::floor((w - dw) / 2), std::floor((h - dh) / 2), dw, dh};
}

Vec2 Letterbox::ToLayout(Vec2 output) const {
    return {(output.x - destination_.x) * kLayoutWidth / destination_.w,
            (output.y - destination_.y) * kLayoutHeight / destination_.h};
}

}  // namespace td
