#include <string>

#include "app/GameWorld.h"
#include "app/Setup.h"
#include "effects/CameraMover.h"
#include "effects/NightSky.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/MainPanel.h"
#include "shell/PlaceholderPanel.h"
#include "shell/RedImgManager.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// The screens the main screen's buttons open, by index, with the names their own screens will carry.
struct ScreenName {
    const char* name;
    const char* title;
};
constexpr ScreenName kPanels[MainPanel::kPanelCount] = {
    {"RandomEvent", "天机事件"},   {"YunYuPanel", "孕育生灵"},    {"ShengLingPanel", "万族生灵"},
    {"ShiJiePanel", "世界"},       {"DongTianPanel", "洞天福地"}, {"ZhiBaoPanel", "至宝"},
    {"FaZhePanel", "天道法则"},    {"MingZhongPanel", "命种"},    {"DiBaoPanel", "地宝"},
    {"TianCaiPanel", "天材"},      {"GetBenYuanPanel", "本源福利"}, {"SetPanel", "设置"},
    {"RankingPanel", "万族排行"},  {"KaiTianPanel", "开天之战"},  {"LingQiBaoFaPanel", "灵气爆发"},
};

PlaceholderPanel& Placeholder(GameWorld& world, const char* name, const char* title) {
    return world.AddScreen<PlaceholderPanel>(world.ctx, world.screenLayer, name, title);
}

}  // namespace

void SetUpMainScreen(GameWorld& world) {
    auto& main = world.AddScreen<MainPanel>(world.ctx, world.screenLayer);
    main.Root().SetActive(false);

    // The world map: a night sky larger than the screen, with the world in its centre; the camera pans it.
    NightSky sky(world.mapContent, world.ctx.tweens);
    auto& camera = world.AddManager<CameraMover>(world.mapContent, NightSky::kCameraStart);
    sky.ConnectCamera(camera);
    camera.WatchPointer(world.ctx.scene);
    main.SetMap(*sky.mapBgPos, *sky.world, sky.worldNameTxt ? sky.worldNameTxt->Get<Text>() : nullptr);

    // Every screen a button opens; a screen that is not built yet gets its stand-in.
    for (int i = 0; i < MainPanel::kPanelCount; ++i) {
        Screen* screen = world.Panel(i);
        if (!screen) {
            auto& stand = Placeholder(world, kPanels[i].name, kPanels[i].title);
            if (i == 1) stand.AddLine("costLingQiTxt", "");
            screen = &stand;
            world.RegisterPanel(i, stand);
        }
        main.panelList[static_cast<std::size_t>(i)] = screen;
    }
    // Until the breeding and materials screens exist, their stand-ins take the guide's steps on closing,
    // so a new player is never left with every button locked.
    auto guideStep = [](Node* highlight, int button) {
        return [highlight, button] {
            if (LoginGGData::instance->logindata.frist != 0) return;
            if (highlight) highlight->SetActive(true);
            RedImgManager::instance->ShowAllBtn();
            RedImgManager::instance->ShowSSBtn(button);
        };
    };
    if (auto* breeding = dynamic_cast<PlaceholderPanel*>(main.panelList[1])) breeding->onClosed = guideStep(main.ssfx3, 1);
    if (auto* materials = dynamic_cast<PlaceholderPanel*>(main.panelList[9]))
        materials->onClosed = guideStep(main.ssfx5, 3);

    // The task screen and the ring puzzle open from the main screen too, outside the numbered list.
    main.renwuPanel = world.FindScreen("RenWuPanel");
    if (!main.renwuPanel) main.renwuPanel = &Placeholder(world, "RenWuPanel", "天魔任务");
    if (GameManagers* gm = GameManagers::instance; gm && !gm->renwuPanel) gm->renwuPanel = &main.renwuPanel->Root();
    main.game2Panel = world.FindScreen("Game2Panel");
    if (!main.game2Panel) main.game2Panel = &Placeholder(world, "Game2Panel", "五灵阵");

    // The main screen was created last but lies beneath every screen it opens; the sky lies beneath
    // everything the other subsystems put on the map.
    main.Root().SetSiblingIndex(0);
    sky.sky->SetSiblingIndex(0);
    sky.mapBgPos->SetSiblingIndex(1);
}

}  // namespace td
