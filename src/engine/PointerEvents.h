#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

// Raw pointer handlers for any node: press (pointer down), and drags with their movement in layout units.
class PointerEvents final : public Component {
public:
    std::function<void(Vec2 point)> onDown;
    std::function<void(Vec2 point)> onUp;
    std::function<void(Vec2 point)> onBeginDrag;
    std::function<void(Vec2 delta)> onDrag;
    std::function<void(Vec2 point)> onEndDrag;
};

}  // namespace td
