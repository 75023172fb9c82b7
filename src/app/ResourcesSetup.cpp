#include "app/GameWorld.h"
#include "app/Setup.h"
#include "resources/MingZhongInfo.h"
#include "resources/MingZhongPanel.h"
#include "resources/TianCaiPanel.h"
#include "races/CiYuPanel.h"

namespace td {

void SetUpResources(GameWorld& world) {
    world.AddPanel<MingZhongPanel>(PanelId::MingZhong);
    world.AddPanel<TianCaiPanel>(PanelId::TianCai);
    // The information pop-up lies above every screen that opens it.
    world.AddScreen<MingZhongInfo>(world.ctx, world.popupLayer);
    world.AddScreen<CiYuPanel>(world.ctx, world.popupLayer);
}

}  // namespace td
