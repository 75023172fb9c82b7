#include <functional>

#include "app/GameWorld.h"
#include "app/Setup.h"
#include "effects/ColorGradientText.h"
#include "effects/TitleGradients.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "minigames/Game2Panel.h"
#include "minigames/OtherWorld.h"
#include "minigames/PoWorld.h"
#include "minigames/SmileGame.h"
#include "minigames/TanShuoPanel.h"
#include "resources/CloneManager.h"
#include "resources/GetQiwuPanel.h"
#include "shell/UIManagers.h"

namespace td {
namespace {

// A planet's name runs from jade to azure across the text over a warm foot.
constexpr ColorF kPlanetStart{0.55f, 1.0f, 0.85f, 1};
constexpr ColorF kPlanetEnd{0.55f, 0.80f, 1.0f, 1};
constexpr ColorF kPlanetFoot{0.95f, 0.85f, 0.55f, 1};

}  // namespace

void SetUpMiniGames(GameWorld& world) {
    GameContext& ctx = world.ctx;
    world.AddPanel<Game2Panel>(PanelId::Game2);

    UIManagers& ui = *UIManagers::instance;
    auto& devour = world.AddScreen<OtherWorld>(ctx, world.popupLayer);
    auto& repair = world.AddScreen<SmileGame>(ctx, world.popupLayer);
    auto& explore = world.AddScreen<TanShuoPanel>(ctx, world.popupLayer);
    ui.otherpanel = {&devour, &repair};
    ui.otherWorld = &devour;
    ui.tansuoPanel = &explore;
    // Guiding a race into a vortex hands it to the wondrous-object pop-up, which opens the gate when it closes.
    explore.showQiwu = [](int shenglingIndex) {
        GetQiwuPanel* qiwu = GetQiwuPanel::instance;
        if (!qiwu) {
            UIManagers::instance->b = true;
            return;
        }
        qiwu->shenglingIndex = shenglingIndex;
        qiwu->Show();
    };
    ColorGradientText::Attach(*devour.names, kPlanetStart, kPlanetEnd, kPlanetFoot, kPlanetFoot, true);

    // The spawner places the phenomena; each becomes a tappable PoWorld of its kind.
    CloneManager::instance->makePhenomenon = [&ctx](Node& parent, int kind, Vec2 position) -> Node* {
        if (kind < 0 || kind > 3) return nullptr;
        return &PoWorld::Create(ctx, parent, static_cast<World>(kind), position);
    };

    // A planet still being devoured when the game closes is settled first, so the world will it won is saved.
    world.AddClosingStep([] {
        Node* planet = UIManagers::instance ? UIManagers::instance->Poword : nullptr;
        if (auto* phenomenon = planet ? planet->Get<PoWorld>() : nullptr) phenomenon->FinishDevour();
    });

    // Every title of the game, once every screen exists.
    world.AddManager<TitleGradients>(ctx.scene.Root());
}

}  // namespace td
