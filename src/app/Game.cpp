#include "app/Game.h"

#include <cstdint>

#include "app/GameWorld.h"
#include "engine/GameContext.h"
#include "engine/Log.h"
#include "shell/SetPanel.h"
#include "shell/UIManagers.h"
#include "state/SaveArchive.h"

namespace td {

// Everything one loaded game holds besides the platform's services: replaced whole when a save is imported.
struct Game::Loaded {
    explicit Loaded(Game& game) : prefs(*game.services_.files) {
        scene.OnDestroy([this](const Node& n) {
            tweens.KillTarget(n);
            scheduler.CancelOwnedBy(n);
        });
        context = std::make_unique<GameContext>(GameContext{*game.services_.files, prefs, *game.services_.clock,
                                                            game.random_, scene, scheduler, tweens,
                                                            *game.services_.audio, {}, {}, {}, nullptr});
    }
    Prefs prefs;
    Scene scene;
    Scheduler scheduler;
    Tweens tweens;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<GameWorld> world;  // last: torn down before the tree and the services it uses
};

Game::Game(GameServices services) : services_(std::move(services)), random_(services_.seed) { Load(); }

Game::~Game() { Shutdown(); }

void Game::Load() {
    loaded_ = std::make_unique<Loaded>(*this);
    GameContext& ctx = *loaded_->context;
    ctx.saveExchange = services_.exchange.get();
    ctx.loadSave = [this](std::vector<FileWrite> archive) { pendingImport_ = std::move(archive); };
    // All managers are created first, then every start step runs, then frames run.
    loaded_->world = std::make_unique<GameWorld>(ctx);
    loaded_->world->Start();
    loaded_->scene.ApplyLayouts();
    ++loads_;
}

Scene& Game::GetScene() { return loaded_->scene; }
Prefs& Game::GetPrefs() { return loaded_->prefs; }
GameContext& Game::Context() { return *loaded_->context; }
GameWorld& Game::World() { return *loaded_->world; }

void Game::Frame(float dt) {
    services_.clock->Advance(dt);
    Loaded& l = *loaded_;
    if (dt >= kTimeAway) {
        l.world->TimeAway(static_cast<std::int64_t>(dt));
        dt = 0;
    }
    services_.files->CompletePending(random_);  // 1. reads requested before this frame
    l.scene.RouteInput();                        // 2. input to the top-most widget
    l.scheduler.Run(dt);                         // 3. delayed calls and routines
    l.tweens.Advance(dt);                        // 4. tweens and played effects
    l.scene.AdvanceEffects(dt);
    l.scene.TickComponents(dt);                  // 5. frame components, managers, then shown screens
    l.world->Update(dt);
    l.scene.FlushDestroyed();                    // 6. deferred destruction
    l.scene.ApplyLayouts();                      // 7. layout groups and scroll lists
    if (pendingImport_) LoadImported();
}

// The imported save replaces this game as a restart would: this game saves (so the import backup holds the
// progress up to now), ends without another save, the archive's files replace the save, and the game loads again.
void Game::LoadImported() {
    std::vector<FileWrite> archive = std::move(*pendingImport_);
    pendingImport_.reset();
    loaded_->world->SaveAll();
    services_.files->Settle();  // its outcome reaches the managers that asked for it
    loaded_->world.reset();
    services_.files->DropPending();  // reads the old managers asked for would answer nobody
    loaded_.reset();
    std::string error;
    const bool replaced = SaveArchive::Replace(*services_.files, archive, error);
    if (!replaced) Log::Write("导入存档失败: " + error);
    Load();
    UIManagers::instance->TipShow(replaced ? "存档已导入" : "导入失败，进度未改动");
}

void Game::ImportArchive(std::string_view text) {
    if (auto* settings = loaded_->world->FindScreen<SetPanel>("SetPanel")) settings->ArchiveArrived(text);
}

void Game::UseSaveExchange(std::unique_ptr<SaveExchange> exchange) {
    services_.exchange = std::move(exchange);
    loaded_->context->saveExchange = services_.exchange.get();
}

void Game::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    loaded_->world->TearDown();
    // The last save is on the disk before the game (and perhaps the process) ends.
    services_.files->Settle();
}

void Game::SaveAll() { loaded_->world->SaveAll(); }

}  // namespace td
