#pragma once
#include "engine/Component.h"
#include "engine/Picture.h"

namespace td {

enum class FillMethod { None, Horizontal, Vertical };

// A picture drawn over the node's rectangle, optionally cut to a fill amount (progress bars).
class Image final : public Component {
public:
    Image() = default;
    explicit Image(Picture p) : picture(std::move(p)) {}

    Picture picture;
    Color tint{255, 255, 255, 255};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0 to 1, used when fillMethod is not None
};

}  // namespace td
