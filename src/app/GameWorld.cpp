#include "app/GameWorld.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "resources/CloneManager.h"
#include "shell/LoadingPanel.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SlInfoData.h"

namespace td {
namespace {

Node& Layer(Scene& scene, const char* name) {
    Node& n = scene.Root().AddChild(name);
    n.size = {kLayoutWidth, kLayoutHeight};
    return n;
}

// The world map behind every screen: a night sky with the world in its centre.
void BuildMap(Node& map) {
    map.Add<Image>(Picture{Shape::Rect, palette::kNight, palette::kNightDeep, ""});
    ui::Picture(map, "WorldHalo", {0, 40}, {420, 420}, Picture{Shape::Orb, Color::Rgb(0x1d3a7a), palette::kGold, ""});
    ui::Picture(map, "Map", {0, 40}, {220, 220}, Picture{Shape::Planet, Color::Rgb(0x3f7fd0), palette::kGold, ""});
    map.SetActive(false);
}

}  // namespace

GameWorld::GameWorld(GameContext& ctx) :
    mapLayer(Layer(ctx.scene, "mapPanel")),
    screenLayer(Layer(ctx.scene, "Screens")),
    loadingLayer(Layer(ctx.scene, "Loading")),
    overlayLayer(Layer(ctx.scene, "Overlay")),
    ctx_(ctx) {
    // Managers that others reach from their loads come first; the loads themselves only start reads here.
    uiManagers_ = std::make_unique<UIManagers>(ctx);
    cloneManager_ = std::make_unique<CloneManager>(ctx);
    gameManagers_ = std::make_unique<GameManagers>(ctx);
    redImgManager_ = std::make_unique<RedImgManager>();
    allData_ = std::make_unique<AllData>(ctx);
    loginGGData_ = std::make_unique<LoginGGData>(ctx);
    jsonManager_ = std::make_unique<JsonManager>(ctx);
    csvTest_ = std::make_unique<CSVTest>(ctx);
    slInfoData_ = std::make_unique<SlInfoData>(ctx);
    managers_ = {uiManagers_.get(), cloneManager_.get(), gameManagers_.get(), redImgManager_.get(),
                 allData_.get(),    loginGGData_.get(),  jsonManager_.get(),  csvTest_.get(),
                 slInfoData_.get()};

    BuildMap(mapLayer);
    mainPanel_ = std::make_unique<MainPanel>(ctx, screenLayer);
    mainPanel_->Root().SetActive(false);
    loadingPanel_ = std::make_unique<LoadingPanel>(ctx, loadingLayer);
    loadingPanel_->mainPnael = mainPanel_.get();
    loadingPanel_->mapPanel = &mapLayer;
    uiManagers_->BuildTip(overlayLayer);
    screens_ = {mainPanel_.get(), loadingPanel_.get()};
}

GameWorld::~GameWorld() = default;

void GameWorld::Start() {
    for (Manager* m : managers_) m->Start();
    loadingPanel_->Show();
}

void GameWorld::Update(float dt) {
    for (Manager* m : managers_) m->Update(dt);
    for (Screen* s : screens_)
        if (s->IsShown()) s->Tick(dt);
}

void GameWorld::TearDown() { gameManagers_->TearDown(); }

void GameWorld::SaveAll() { gameManagers_->SaveData(); }

}  // namespace td
