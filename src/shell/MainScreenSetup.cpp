#include "app/GameWorld.h"
#include "app/Setup.h"
#include "shell/MainPanel.h"

namespace td {

void SetUpMainScreen(GameWorld& world) {
    auto& main = world.AddScreen<MainPanel>(world.ctx, world.screenLayer);
    main.Root().SetActive(false);
}

}  // namespace td
