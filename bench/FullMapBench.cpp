// A full map: the largest batch the world tiers allow (two seeds and two of each material and ore, seven
// phenomena), every collectible drifting in from as far as it can start. Frame logic alone, and the frame drawn
// in software as on a machine without a GPU.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"

#ifdef TIANDAO_BENCH_DRAWS
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Scene.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"
#endif

namespace td {
namespace {

struct FullMap {
    std::string dir;
    std::unique_ptr<Game> game;

    FullMap() {
        Log::SetQuiet(true);
        dir = (std::filesystem::temp_directory_path() / "tiandao-bench-fullmap").string();
        std::filesystem::remove_all(dir);
        GameServices s;
        s.files = std::make_unique<FileStore>(dir, TIANDAO_STATIC_DIR);
        s.clock = std::make_unique<SetClock>(DateTime{2026, 12, 23, 12, 0, 0});
        s.audio = std::make_unique<SilentAudio>();
        game = std::make_unique<Game>(std::move(s));
        for (int i = 0; i < 300; ++i) game->Frame(1.0f / 60);  // loads done, loading bar passed
        auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        for (int i = static_cast<int>(roster.size()); i < 24; ++i) {
            auto race = std::make_shared<ShengLing>(*roster[0]);
            race->name = "族" + std::to_string(i);
            roster.push_back(race);
        }
        UIManagers::instance->RefreshShengLingZhanLi();
        Scatter();
    }
    ~FullMap() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // The largest batch of the top tier, every copy at the farthest distance.
    void Scatter() {
        CloneManager& clone = *CloneManager::instance;
        clone.ClearMap();
        clone.shijieType = 5;
        game->GetRandom().ForceInts({2, 99, 99, 2, 5, 99, 99, 2, 5, 99, 99, 2, 5, 99, 99, 2, 5, 99, 99,
                                     2, 99, 99, 2, 99, 99, 2, 99, 99, 1, 99});
        clone.CloneAllObj();
    }
    // Keeps the map full: when the first collectible would arrive, everything starts again from the edge.
    void Refill(benchmark::State& state) {
        if (CloneManager::instance->LiveCount() == 10) return;
        state.PauseTiming();
        Scatter();
        state.ResumeTiming();
    }
};

void BM_FullMapFrameLogic(benchmark::State& state) {
    FullMap map;
    for (auto _ : state) {
        map.Refill(state);
        map.game->Frame(1.0f / 60);
    }
    state.counters["collectibles"] = CloneManager::instance->LiveCount();
}
BENCHMARK(BM_FullMapFrameLogic)->Unit(benchmark::kMicrosecond);

#ifdef TIANDAO_BENCH_DRAWS
void BM_FullMapDrawnFrame(benchmark::State& state) {
    FullMap map;
    SDL_Init(0);
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        GlyphAtlas atlas(sdl);
        atlas.Open(GlyphAtlas::FindFont(""));
        Renderer renderer(sdl, atlas);
        for (int i = 0; i < 60; ++i) {  // the caches settle
            map.game->Frame(1.0f / 60);
            renderer.Draw(map.game->GetScene());
            renderer.Present();
        }
        for (auto _ : state) {
            map.Refill(state);
            map.game->Frame(1.0f / 60);
            renderer.Draw(map.game->GetScene());
            renderer.Present();
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_FullMapDrawnFrame)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace td
