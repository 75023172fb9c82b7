#include "app/GameWorld.h"
#include "app/Setup.h"
#include "resources/MingZhongInfo.h"
#include "resources/MingZhongPanel.h"

namespace td {

void SetUpResources(GameWorld& world) {
    world.AddPanel<MingZhongPanel>(PanelId::MingZhong);
    // The information pop-up lies above every screen that opens it.
    world.AddScreen<MingZhongInfo>(world.ctx, world.popupLayer);
}

}  // namespace td
