#include "app/Game.h"

#include "app/GameWorld.h"
#include "engine/GameContext.h"

namespace td {

Game::Game(GameServices services) :
    services_(std::move(services)), random_(services_.seed), prefs_(*services_.files) {
    scene_.OnDestroy([this](const Node& n) {
        tweens_.KillTarget(n);
        scheduler_.CancelOwnedBy(n);
    });
    context_ = std::make_unique<GameContext>(GameContext{*services_.files, prefs_, *services_.clock, random_, scene_,
                                                         scheduler_, tweens_, *services_.audio, {}});
    // All managers are created first, then every start step runs, then frames run.
    world_ = std::make_unique<GameWorld>(*context_);
    world_->Start();
    scene_.ApplyLayouts();
}

Game::~Game() { Shutdown(); }

void Game::Frame(float dt) {
    services_.clock->Advance(dt);
    services_.files->CompletePending(random_);  // 1. reads requested before this frame
    scene_.RouteInput();                         // 2. input to the top-most widget
    scheduler_.Run(dt);                          // 3. delayed calls and routines
    tweens_.Advance(dt);                         // 4. tweens and played effects
    scene_.AdvanceEffects(dt);
    scene_.TickComponents(dt);                   // 5. frame components, managers, then shown screens
    world_->Update(dt);
    scene_.FlushDestroyed();                     // 6. deferred destruction
    scene_.ApplyLayouts();                       // 7. layout groups and scroll lists
}

void Game::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->TearDown();
}

void Game::SaveAll() { world_->SaveAll(); }

}  // namespace td
