/*
 * Registers the race screens as panels, so that the main screen, built later, can attach them.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"
#include "races/ChaKanPanel.h"
#include "races/FaZhePanel.h"
#include "races/RankingPanel.h"
#include "races/ShengLingPanel.h"
#include "races/ShiJiePanel.h"
#include "races/YunYuPanel.h"
#include "sim/KaiTianPanel.h"

namespace td {

void SetUpRaces(GameWorld& world) {
    world.AddPanel<YunYuPanel>(PanelId::YunYu);
    auto& roster = world.AddPanel<ShengLingPanel>(PanelId::ShengLing);
    // This screen goes under the roster's own root, not the screen layer, so it is part of that
    // panel's tree. The two point at each other, which is why the roster must be created first.
    roster.chaKanPanel = &world.AddScreen<ChaKanPanel>(world.ctx, roster.Root(), &roster);
    world.AddPanel<ShiJiePanel>(PanelId::ShiJie);
    world.AddPanel<RankingPanel>(PanelId::Ranking);
    world.AddPanel<FaZhePanel>(PanelId::FaZhe);
    world.AddPanel<KaiTianPanel>(PanelId::KaiTian);
}

}  // namespace td
