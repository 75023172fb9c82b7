#include "app/GameWorld.h"

#include "app/Setup.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "resources/CloneManager.h"
#include "shell/LoadingPanel.h"
#include "shell/RedImgManager.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "sim/AutoSave.h"
#include "sim/GameManagers.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SaveBackups.h"
#include "state/SaveNotices.h"
#include "state/SlInfoData.h"

namespace td {
namespace {

Node& Layer(Node& parent, const char* name) {
    Node& n = parent.AddChild(name);
    n.size = {kLayoutWidth, kLayoutHeight};
    n.anchor = Anchor::Fill;
    return n;
}

}  // namespace

GameWorld::GameWorld(GameContext& context) :
    ctx(context),
    mapLayer(Layer(context.scene.Root(), "mapPanel")),
    mapContent(Layer(mapLayer, "MapContent")),
    screenLayer(Layer(context.scene.Root(), "Screens")),
    popupLayer(Layer(context.scene.Root(), "Popups")),
    loadingLayer(Layer(context.scene.Root(), "Loading")),
    overlayLayer(Layer(context.scene.Root(), "Overlay")) {
    mapLayer.SetActive(false);
    // Before any read completes: leftovers of a crash go, and a commit cut short is finished.
    const bool commitFinished = !ctx.files.Open(SaveBackups::Own()).empty();
    // The managers other loads reach come first; the loads themselves only ask for reads here.
    AddManager<UIManagers>(ctx).BuildTip(overlayLayer);
    AddManager<CloneManager>(ctx);
    AddManager<GameManagers>(ctx).BuildBanner(overlayLayer);
    AddManager<RedImgManager>();
    AddManager<AllData>(ctx);
    AddManager<LoginGGData>(ctx);
    AddManager<JsonManager>(ctx);
    AddManager<CSVTest>(ctx);
    AddManager<SlInfoData>(ctx);
    AddManager<TongJiData>(ctx);
    ctx.saveAll = [] { GameManagers::instance->SaveData(); };
    AddManager<SaveNotices>().show = [](const std::string& text) { UIManagers::instance->TipShow(text); };
    if (commitFinished) SaveNotices::Tell(SaveNotices::kCommitFinished);
    AddManager<AutoSave>(ctx);

    SetUpClocks(*this);
    SetUpEvents(*this);
    SetUpIncome(*this);
    SetUpRaces(*this);
    SetUpResources(*this);
    SetUpMiniGames(*this);
    SetUpMainScreen(*this);

    auto& loading = AddScreen<LoadingPanel>(ctx, loadingLayer);
    loading.mainPnael = FindScreen("MainPanel");
    loading.mapPanel = &mapLayer;
    loading_ = &loading;
}

GameWorld::~GameWorld() = default;

Screen* GameWorld::FindScreen(std::string_view name) const {
    for (const auto& s : screens_)
        if (s->Root().Name() == name) return s.get();
    return nullptr;
}

void GameWorld::Start() {
    for (auto& s : screens_) s->Create();
    for (auto& m : managers_) m->Start();
    loading_->Show();
}

void GameWorld::Update(float dt) {
    for (auto& m : managers_) m->Update(dt);
    for (auto& s : screens_)
        if (s->Ticks()) s->Tick(dt);
}

void GameWorld::TearDown() {
    for (auto& step : closingSteps_) step();
    // A race still being created (its roster read is pending) is born before the last save, so a breeding paid
    // for in the closing frame is never lost.
    ctx.files.CompletePending(ctx.random);
    GameManagers::instance->TearDown();
}

void GameWorld::SaveAll() { GameManagers::instance->SaveData(); }

}  // namespace td
