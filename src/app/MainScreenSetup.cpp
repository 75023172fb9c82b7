#include "app/GameWorld.h"
#include "app/Setup.h"
#include "effects/CameraMover.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/MainPanel.h"
#include "shell/NightSky.h"
#include "shell/PlaceholderPanel.h"
#include "shell/UIManagers.h"

namespace td {
namespace {

// A stand-in for a screen the main screen opens that is not built yet.
Screen& StandIn(GameWorld& world, PanelId id) {
    const PanelInfo& info = Info(id);
    return world.AddPanel<PlaceholderPanel>(id, info.className, info.title);
}

}  // namespace

void SetUpMainScreen(GameWorld& world) {
    auto& main = world.AddScreen<MainPanel>(world.ctx, world.screenLayer);

    // The world map: a night sky larger than the screen, with the world in its centre; the camera pans it.
    NightSky sky(world.mapContent, world.ctx.tweens);
    auto& camera = CameraMover::Attach(world.mapContent, NightSky::kCameraStart, UIManagers::instance->followMove);
    sky.ConnectCamera(camera);
    camera.WatchPointer(world.ctx.scene);
    main.SetMap(*sky.mapBgPos, *sky.world, sky.worldNameTxt ? sky.worldNameTxt->Get<Text>() : nullptr);

    // Every screen the main screen opens; a screen that is not built yet gets its stand-in.
    for (const PanelInfo& info : kPanels) {
        Screen* screen = world.Panel(info.id);
        if (!screen) screen = &StandIn(world, info.id);
        main.AttachPanel(info.id, *screen);
    }

    // The main screen was created last but lies beneath every screen it opens; the sky lies beneath
    // everything the other subsystems put on the map.
    main.Root().SetSiblingIndex(0);
    sky.sky->SetSiblingIndex(0);
    sky.mapBgPos->SetSiblingIndex(1);
}

}  // namespace td
