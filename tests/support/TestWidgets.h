#pragma once
#include <string>

#include "engine/Node.h"

namespace td::test {

// A bare node that takes pointer input, at a place and size of its parent's.
inline Node& Widget(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.position = {at.x, at.y, 0};
    n.size = size;
    n.raycastTarget = true;
    return n;
}

}  // namespace td::test
