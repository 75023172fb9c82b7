#include "app/GameWorld.h"
#include "app/Setup.h"
#include "sim/TianJiePanel.h"
#include "sim/TimerManager.h"

namespace td {

// The world's clocks: GameManagers (already created by the world, with its headline banner) and the timer
// manager with its tribulation pop-up.
void SetUpClocks(GameWorld& world) {
    TimerManager& timers = world.AddManager<TimerManager>(world.ctx);
    TianJiePanel& tianjie = world.AddScreen<TianJiePanel>(world.ctx, world.popupLayer);
    timers.tianjiePanel = &tianjie.Root();
    timers.TxtPos = tianjie.TxtPos;
}

}  // namespace td
