/*
 * Creates the resource panels, two managers and the pop-ups that show results, and adds a step to
 * the game's closing. Panels go under the screen layer and are registered by id for the main
 * screen; pop-ups go under the layer above and have no id, so other code reaches them by pointer
 * or instance. CloneManager must exist by the time the game closes.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"
#include "races/CiYuPanel.h"
#include "resources/CloneManager.h"
#include "resources/DiBaoPanel.h"
#include "resources/DiBaoSucceedPanel.h"
#include "resources/DongTianClock.h"
#include "resources/DongTianKaiPi.h"
#include "resources/DongTianPanel.h"
#include "resources/GetQiwuPanel.h"
#include "resources/KaiPiSucceedPanel.h"
#include "resources/MingZhongInfo.h"
#include "resources/MingZhongPanel.h"
#include "resources/ResourceLedger.h"
#include "resources/ShangCiChoosePanel.h"
#include "resources/TianCaiPanel.h"
#include "resources/ZhiBaoLook.h"
#include "resources/ZhiBaoPanel.h"

namespace td {

void SetUpResources(GameWorld& world) {
    zhibao::FillImageList();
    world.AddPanel<MingZhongPanel>(PanelId::MingZhong);
    world.AddPanel<TianCaiPanel>(PanelId::TianCai);
    auto& diBao = world.AddPanel<DiBaoPanel>(PanelId::DiBao);
    world.AddPanel<ZhiBaoPanel>(PanelId::ZhiBao);
    auto& dongTian = world.AddPanel<DongTianPanel>(PanelId::DongTian);
    // Managers are updated in the order they are added, so the ledger's work in a frame comes
    // before the clock's.
    world.AddManager<ResourceLedger>();
    world.AddManager<DongTianClock>();
    // The pop-ups lie above every screen that opens them.
    world.AddScreen<MingZhongInfo>(world.ctx, world.popupLayer);
    world.AddScreen<CiYuPanel>(world.ctx, world.popupLayer);
    diBao.succeedPanel = &world.AddScreen<DiBaoSucceedPanel>(world.ctx, world.popupLayer);
    world.AddScreen<ShangCiChoosePanel>(world.ctx, world.popupLayer);
    // The mini games' set-up opens this one through its static instance when a race has been
    // guided into a vortex.
    world.AddScreen<GetQiwuPanel>(world.ctx, world.popupLayer);
    dongTian.KaiPi().kaipiPanel = &world.AddScreen<KaiPiSucceedPanel>(world.ctx, world.popupLayer);

    // What is still drifting in when the game closes is credited before the closing save-all.
    world.AddClosingStep([] { CloneManager::instance->GatherAll(); });
}

}  // namespace td
