// The mini-games' animations, one frame of logic and its software drawing each: the ring puzzle while its rings
// turn, the crack repair's sweeping pointer, and a planet shaking and flying to the world on the map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "minigames/Game2Panel.h"
#include "minigames/PoWorld.h"
#include "minigames/SmileGame.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"

#ifdef TIANDAO_BENCH_DRAWS
#include <SDL.h>
#include <SDL_ttf.h>

#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"
#endif

namespace td {
namespace {

// A game past its loading bar and (when the front end is built) a software renderer on a window-sized surface.
struct MiniGameBench {
    std::string dir;
    std::unique_ptr<Game> game;
#ifdef TIANDAO_BENCH_DRAWS
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<Renderer> renderer;
#endif

    MiniGameBench() {
        Log::SetQuiet(true);
        dir = (std::filesystem::temp_directory_path() / "tiandao-minigames-bench").string();
        std::filesystem::remove_all(dir);
        GameServices s;
        s.files = std::make_unique<FileStore>(dir, TIANDAO_STATIC_DIR);
        s.clock = std::make_unique<SetClock>(DateTime{2026, 12, 23, 12, 0, 0});
        s.audio = std::make_unique<SilentAudio>();
        game = std::make_unique<Game>(std::move(s));
#ifdef TIANDAO_BENCH_DRAWS
        SDL_Init(0);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        atlas = std::make_unique<GlyphAtlas>(sdl);
        if (!atlas->Open(GlyphAtlas::FindFont(""))) atlas.reset();
        if (atlas) renderer = std::make_unique<Renderer>(sdl, *atlas);
#endif
        for (int i = 0; i < 300; ++i) Frame();
    }
    ~MiniGameBench() {
#ifdef TIANDAO_BENCH_DRAWS
        renderer.reset();
        atlas.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
#endif
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Frame() {
        game->Frame(1.0f / 60);
#ifdef TIANDAO_BENCH_DRAWS
        if (!renderer) return;
        renderer->Draw(game->GetScene());
        renderer->Present();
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
