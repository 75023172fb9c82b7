// A full map: the largest batch the world tiers allow (two seeds and two of each material and ore, seven
// phenomena), every collectible drifting in from as far as it can start. Frame logic alone, and the frame drawn
// in software as on a machine without a GPU.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Game.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "resources/CloneManager.h"

#include "BenchGame.h"
#include "SoftwareCanvas.h"

namespace td {
namespace {

// The map keeps drifting without ever being scattered again: the batch is scattered once, and every five seconds
// of frames, well before the first collectible reaches the world, everything on the map is put back where the
// batch began. Only positions change back; nothing is created, destroyed or credited, so every timed frame is the
// same steady drifting map.
struct FullMap {
    static constexpr int kDriftFrames = 300;

    bench::BenchGame base{[](ShengLing&, int) {}};
    std::unique_ptr<Game>& game = base.game;

    FullMap() {
        Scatter();
        Node& map = *CloneManager::instance->pos;
        for (std::size_t i = 0; i < map.ChildCount(); ++i) start_.push_back(map.ChildAt(i)->position);
        scattered_ = CloneManager::instance->LiveCount();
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
    // One frame of drift; at the end of each drift window the map starts its drift again.
    void Frame() {
        game->Frame(1.0f / 60);
        if (++frame_ < kDriftFrames) return;
        frame_ = 0;
        Node& map = *CloneManager::instance->pos;
        for (std::size_t i = 0; i < start_.size() && i < map.ChildCount(); ++i) map.ChildAt(i)->position = start_[i];
    }
    // Fails the benchmark when something reached the world after all (the window was too long for the batch).
    void CheckSteady(benchmark::State& state) const {
        const int live = CloneManager::instance->LiveCount();
        state.counters["collectibles"] = live;
        if (live != scattered_) state.SkipWithError("a collectible reached the world: the map was not steady");
    }

private:
    std::vector<Vec3> start_;
    int scattered_ = 0;
    int frame_ = 0;
};

void BM_FullMapFrameLogic(benchmark::State& state) {
    FullMap map;
    for (auto _ : state) map.Frame();
    map.CheckSteady(state);
}
BENCHMARK(BM_FullMapFrameLogic)->Unit(benchmark::kMicrosecond);

#ifdef TIANDAO_BENCH_DRAWS
void BM_FullMapDrawnFrame(benchmark::State& state) {
    FullMap map;
    bench::SoftwareCanvas canvas(450, 800);
    for (int i = 0; i < 60; ++i) {  // the caches settle
        map.Frame();
        canvas.Draw(map.game->GetScene());
    }
    for (auto _ : state) {
        map.Frame();
        canvas.Draw(map.game->GetScene());
    }
    map.CheckSteady(state);
}
BENCHMARK(BM_FullMapDrawnFrame)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace td
