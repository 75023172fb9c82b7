#pragma once
#include "engine/Component.h"

namespace td {

class CameraMover;
class Node;

// The map surface: a press that starts here lets the camera follow the drag. Presses on anything drawn above it
// (buttons, collectibles) never reach it, so they do not pan.
class MapMove : public Component {
public:
    explicit MapMove(CameraMover& camera) : camera_(camera) {}
    // Makes `surface` take presses and drags for the camera.
    static MapMove& Attach(Node& surface, CameraMover& camera);
    CameraMover& Camera() const { return camera_; }

private:
    CameraMover& camera_;
};

}  // namespace td
