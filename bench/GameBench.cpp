// Frame logic and save-all timings on the largest state the game allows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "engine/Log.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"

namespace td {
namespace {

struct BenchGame {
    std::string dir;
    std::unique_ptr<Game> game;

    BenchGame() {
        Log::SetQuiet(true);
        dir = (std::filesystem::temp_directory_path() / "tiandao-bench").string();
        std::filesystem::remove_all(dir);
        GameServices s;
        s.files = std::make_unique<FileStore>(dir, TIANDAO_STATIC_DIR);
        s.clock = std::make_unique<SetClock>(DateTime{2026, 12, 23, 12, 0, 0});
        s.audio = std::make_unique<SilentAudio>();
        game = std::make_unique<Game>(std::move(s));
        for (int i = 0; i < 300; ++i) game->Frame(1.0f / 60);  // loads done, loading bar passed
        // Fill the roster to its largest: 24 races.
        auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        for (int i = static_cast<int>(roster.size()); i < 24; ++i) {
            auto race = std::make_shared<ShengLing>(*roster[0]);
            race->name = "族" + std::to_string(i);
            race->jingJieNums = {"90000000", "8000000", "700000", "60000", "5000", "400", "30", "2"};
            roster.push_back(race);
        }
        UIManagers::instance->RefreshShengLingZhanLi();
    }
    ~BenchGame() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_FrameLogic(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) b.game->Frame(1.0f / 60);
}
BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);

void BM_SaveAll(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) GameManagers::instance->SaveData();
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// The first save-all of an hour also makes the hour's backup (and of a day, the day's): the worst case.
void BM_SaveAllStartingAnHour(benchmark::State& state) {
    BenchGame b;
    auto& clock = static_cast<SetClock&>(b.game->Clock());
    for (auto _ : state) {
        clock.Advance(3600);
        GameManagers::instance->SaveData();
    }
}
BENCHMARK(BM_SaveAllStartingAnHour)->Unit(benchmark::kMillisecond);

void BM_RefreshCombatPower(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) UIManagers::instance->RefreshShengLingZhanLi();
}
BENCHMARK(BM_RefreshCombatPower)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
