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
    CameraMover* cam = &camera;
    events.onDown = [cam](Vec2 p) {
        if (UIManagers::instance) UIManagers::instance->followMove = true;
        cam->PointerDown(p);
    };
    events.onDrag = [cam](Vec2 delta) { cam->PointerDragged(delta); };
    events.onUp = [cam](Vec2 p) { cam->PointerUp(p); };
    return move;
}

}  // namespace td
