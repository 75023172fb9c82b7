/*
 * Creates the audio manager, the absorption point, three panels for the main screen and the
 * offline-earnings manager, and links them by pointers and a callback. It needs the shared
 * managers to exist already, and it must run before the main screen is built, which attaches only
 * panels registered by then.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"
#include "shell/AudioManager.h"
#include "shell/RedImgManager.h"
#include "shell/SetPanel.h"
#include "shell/TongJiPanel.h"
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

    world.AddPanel<LingQiBaoFaPanel>(PanelId::LingQiBaoFa);

    world.AddPanel<GetBenYuanPanel>(PanelId::GetBenYuan);
    auto& settings = world.AddPanel<SetPanel>(PanelId::Set);
    settings.tongJiPanel = &world.AddScreen<TongJiPanel>(world.ctx, world.popupLayer);

    auto& offline = world.AddManager<OutOnlineSystem>(world.ctx);
    offline.outOnlinePanel = &world.AddScreen<OutOnlinePanel>(world.ctx, world.popupLayer);
    // The captured reference stays valid because GameWorld owns the manager through a unique_ptr:
    // when the list grows, the pointer moves and the object does not.
    world.onTimeAway = [&offline](std::int64_t seconds) { offline.TimeAway(seconds); };
}

}  // namespace td
