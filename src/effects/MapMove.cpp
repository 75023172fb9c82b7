#include "effects/MapMove.h"

#include "effects/CameraMover.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"

namespace td {

MapMove& MapMove::Attach(Node& surface, CameraMover& camera) {
    surface.raycastTarget = true;
    MapMove& move = surface.Add<MapMove>(camera);
    auto& events = surface.Add<PointerEvents>();
    // A press on the map itself lets the camera follow; the camera hears the pointer from the scene.
    events.onDown = [&camera](Vec2) { camera.followMove = true; };
    return move;
}

}  // namespace td
