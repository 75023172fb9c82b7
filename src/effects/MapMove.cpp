#include "effects/MapMove.h"

#include "effects/CameraMover.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "shell/UIManagers.h"

namespace td {

MapMove& MapMove::Attach(Node& surface, CameraMover& camera) {
    surface.raycastTarget = true;
    MapMove& move = surface.Add<MapMove>(camera);
    auto& events = surface.Add<PointerEvents>();
    // A press on the map itself lets the camera follow; the camera hears the pointer from the scene.
    events.onDown = [](Vec2) {
        if (UIManagers::instance) UIManagers::instance->followMove = true;
    };
    return move;
}

}  // namespace td
