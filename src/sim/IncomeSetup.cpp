#include "app/GameWorld.h"
#include "app/Setup.h"
#include "shell/AudioManager.h"
#include "shell/RedImgManager.h"
#include "shell/SetPanel.h"
#include "sim/GetBenYuanPanel.h"
#include "sim/LingQiBaoFaPanel.h"
#include "sim/LinqQiAdd.h"
#include "sim/OutOnlinePanel.h"
#include "sim/OutOnlineSystem.h"

namespace td {

void SetUpIncome(GameWorld& world) {
    world.AddManager<AudioManager>(world.ctx);

    // The absorption point lies on the map; its highlight is the first step of the first-run guide.
    auto& point = world.AddScreen<LinqQiAdd>(world.ctx, world.mapContent);
    RedImgManager::instance->ssfx1 = point.ssfx1;

    world.RegisterPanel(14, world.AddScreen<LingQiBaoFaPanel>(world.ctx, world.screenLayer));

    // The rewards logic keeps running while its screen is closed, so it is a manager that owns the screen.
    auto& rewards = world.AddManager<GetBenYuanPanel>(world.ctx, world.screenLayer);
    auto& rewardsScreen = world.AddScreen<Panel>(world.ctx, rewards.Root());
    rewards.getBenYuanPanel = &rewardsScreen;
    world.RegisterPanel(10, rewardsScreen);

    world.RegisterPanel(11, world.AddScreen<SetPanel>(world.ctx, world.screenLayer));

    auto& offline = world.AddManager<OutOnlineSystem>(world.ctx);
    offline.outOnlinePanel = &world.AddScreen<OutOnlinePanel>(world.ctx, world.popupLayer);
}

}  // namespace td
