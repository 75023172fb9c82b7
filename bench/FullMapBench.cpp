// A full map: the largest batch the world tiers allow (two seeds and two of each material and ore, seven
// phenomena), every collectible drifting in from as far as it can start. Frame logic alone, and the frame drawn
// in software as on a machine without a GPU.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "engine/Random.h"
#include "resources/CloneManager.h"

#include "BenchGame.h"
#include "SoftwareCanvas.h"

namespace td {
namespace {

struct FullMap {
    bench::BenchGame base{[](ShengLing&, int) {}};
    std::unique_ptr<Game>& game = base.game;

    FullMap() { Scatter(); }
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
    bench::SoftwareCanvas canvas(450, 800);
    for (int i = 0; i < 60; ++i) {  // the caches settle
        map.game->Frame(1.0f / 60);
        canvas.Draw(map.game->GetScene());
    }
    for (auto _ : state) {
        map.Refill(state);
        map.game->Frame(1.0f / 60);
        canvas.Draw(map.game->GetScene());
    }
}
BENCHMARK(BM_FullMapDrawnFrame)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace td
