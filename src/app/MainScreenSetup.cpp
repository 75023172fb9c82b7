#include "app/GameWorld.h"
#include "app/Setup.h"
#include "effects/CameraMover.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/MainPanel.h"
#include "shell/NightSky.h"
#include "shell/UIManagers.h"
#include "shell/ZiYuanPanel.h"

namespace td {
void SetUpMainScreen(GameWorld& world) {
    auto& main = world.AddScreen<MainPanel>(world.ctx, world.screenLayer);

    // The world map: a night sky larger than the screen, with the world in its centre; the camera pans it.
    NightSky sky(world.mapContent, world.ctx.tweens);
    auto& camera = CameraMover::Attach(world.mapContent, NightSky::kCameraStart, UIManagers::instance->followMove);
    sky.ConnectCamera(camera);
    camera.WatchPointer(world.ctx.scene);
    // A tap on a value of the top bar explains it.
    world.AddScreen<ZiYuanPanel>(world.ctx, world.popupLayer).Attach(main.Root());
    main.SetMap(*sky.mapBgPos, *sky.world, sky.worldNameTxt ? sky.worldNameTxt->Get<Text>() : nullptr);

    // Every screen the main screen opens, registered by the subsystems' set-up before this one.
    for (const PanelInfo& info : kPanels)
        if (Screen* screen = world.Panel(info.id)) main.AttachPanel(info.id, *screen);

    // The main screen was created last but lies beneath every screen it opens; the sky lies beneath
    // everything the other subsystems put on the map.
    main.Root().SetSiblingIndex(0);
    sky.sky->SetSiblingIndex(0);
    sky.mapBgPos->SetSiblingIndex(1);
}

}  // namespace td
