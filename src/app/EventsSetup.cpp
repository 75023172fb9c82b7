/*
 * Builds the screens of random events and the invasion, then hands their widgets to GameManagers,
 * which holds plain pointers to them. The screens must exist before the wiring, and GameManagers
 * before this runs, since its instance is dereferenced unchecked.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"
#include "sim/GameManagers.h"
#include "sim/RandomEvent.h"
#include "sim/RenWuPanel.h"
#include "sim/TianMoFightPanel.h"
#include "sim/TianMoJoinPanel.h"

namespace td {

void SetUpEvents(GameWorld& world) {
    // The events screen opens from the main screen (panel 0); the invasion's screens open above everything else.
    auto& events = world.AddPanel<RandomEvent>(PanelId::RandomEvent);
    auto& renwu = world.AddScreen<RenWuPanel>(world.ctx, world.popupLayer);
    auto& join = world.AddScreen<TianMoJoinPanel>(world.ctx, world.popupLayer);
    auto& fight = world.AddScreen<TianMoFightPanel>(world.ctx, world.popupLayer);
    // AddScreen put this one on the popup layer without a panel id, so it is registered under one
    // here.
    world.RegisterPanel(PanelId::RenWu, renwu);
    join.tianmoResultPanel = &fight;

    GameManagers& gm = *GameManagers::instance;
    gm.titleTxt = events.titleTxt;
    gm.crisistTxt = events.crisistTxt;
    gm.crisistBg = events.crisistBg;
    gm.timerTxt = events.timerTxt;
    gm.pos = events.pos;
    gm.resultPanel = events.resultPanel;
    gm.resultPos = events.resultPos;
    gm.fightResultPanel = events.fightResultPanel;
    gm.fightResultTxt = events.fightResultTxt;
    gm.fightTxtPos = events.fightTxtPos;
    gm.renwuPanel = &renwu.Root();
    gm.tianmoJoinPanel = &join.Root();
}

}  // namespace td
