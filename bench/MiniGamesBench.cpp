// The mini-games' animations, one frame of logic and its software drawing each: the ring puzzle while its rings
// turn, the crack repair's sweeping pointer, and a planet shaking and flying to the world on the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "minigames/Game2Panel.h"
#include "minigames/PoWorld.h"
#include "minigames/SmileGame.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"

#include "BenchGame.h"
#include "SoftwareCanvas.h"

namespace td {
namespace {

// A game past its loading bar, its one first race, and (when the front end is built) a software renderer on a
// window-sized surface.
struct MiniGameBench {
    bench::BenchGame base{bench::Populous, 0};
    std::unique_ptr<Game>& game = base.game;
#ifdef TIANDAO_BENCH_DRAWS
    bench::SoftwareCanvas canvas{450, 800};
#endif

    MiniGameBench() {
        for (int i = 0; i < 60; ++i) Frame();  // the drawing caches settle
    }
    void Frame() {
        game->Frame(1.0f / 60);
#ifdef TIANDAO_BENCH_DRAWS
        canvas.Draw(game->GetScene());
#endif
    }
};

// The ring puzzle with a turn always under way: a new turn as soon as the lock ends.
void BM_RingPuzzleTurningFrame(benchmark::State& state) {
    MiniGameBench b;
    auto* puzzle = b.game->World().FindScreen<Game2Panel>("Game2Panel");
    puzzle->Show();
    for (int i = 0; i < 60; ++i) b.Frame();
    for (auto _ : state) {
        if (!puzzle->isGo) puzzle->XuanZhuanBtn();
        b.Frame();
    }
}
BENCHMARK(BM_RingPuzzleTurningFrame)->Unit(benchmark::kMicrosecond);

// The crack repair's pointer sweeping to and fro.
void BM_CrackRepairSweepFrame(benchmark::State& state) {
    MiniGameBench b;
    auto* repair = b.game->World().FindScreen<SmileGame>("SmileGame");
    repair->Show();
    repair->GameStart();
    repair->xiuFu->SetIsOn(true);
    for (int i = 0; i < 60; ++i) b.Frame();
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_CrackRepairSweepFrame)->Unit(benchmark::kMicrosecond);

// A planet devoured on the map: 2 s of shaking, 1 s of flight, then the next planet.
void BM_PlanetDevourFrame(benchmark::State& state) {
    MiniGameBench b;
    Node& layer = *MainPanel::instance->mapBgPos;
    UIManagers& ui = *UIManagers::instance;
    ui.Poword = nullptr;
    for (auto _ : state) {
        // A devoured planet leaves the map, and the display manager forgets it.
        if (!ui.Poword) {
            state.PauseTiming();
            Node* node = CloneManager::instance->makePhenomenon(layer, 2, {120, 240});
            PoWorld* planet = node->Get<PoWorld>();
            ui.Poword = node;
            ui.tunShiTrue = true;
            planet->Shakeing(World::GoddWorld);
            state.ResumeTiming();
        }
        b.Frame();
    }
}
BENCHMARK(BM_PlanetDevourFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td
