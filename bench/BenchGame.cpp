/*
 * Builds a headless game in a scratch directory, fills its roster and runs it until steady, so
 * that benchmarks start from the same state. The meters work by difference: one snapshots the
 * allocation totals when constructed, the other pairs Begin with End around each frame. Both
 * publish their results as counters on the benchmark state.
 */
#include "BenchGame.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "AllocCounter.h"
#include "engine/Log.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"

namespace td::bench {

void Populous(ShengLing& race, int) {
    race.jingJieNums = {"90000000", "8000000", "700000", "60000", "5000", "400", "30", "2"};
}

BenchGame::BenchGame(const RaceShape& shape, int racesWanted) {
    Log::SetQuiet(true);
    // Numbers the directories within the process, so each game starts from an empty one.
    static int runs = 0;
    dir = (std::filesystem::temp_directory_path() / ("tiandao-bench-" + std::to_string(++runs))).string();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    GameServices s;
    s.files = std::make_unique<FileStore>(dir, TIANDAO_STATIC_DIR);
    s.clock = std::make_unique<SetClock>(DateTime{2026, 12, 23, 12, 0, 0});
    s.audio = std::make_unique<SilentAudio>();
    game = std::make_unique<Game>(std::move(s));
    for (int i = 0; i < 300; ++i) game->Frame(1.0f / 60);  // loads done, loading bar passed
    auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    // Starts at the current size, so loaded races stay untouched; the first race must exist to be
    // copied. The shape runs after the naming and may replace the name.
    for (int i = static_cast<int>(roster.size()); i < racesWanted; ++i) {
        auto race = std::make_shared<ShengLing>(*roster[0]);
        race->name = "族" + std::to_string(i);
        shape(*race, i);
        roster.push_back(race);
    }
    UIManagers::instance->RefreshShengLingZhanLi();
    // Past the first second of pulses, so every repeating tween has come round once.
    for (int i = 0; i < 150; ++i) game->Frame(1.0f / 60);
}

BenchGame::~BenchGame() {
    // The game owns the file store, so it goes before its directory does.
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

AllocationMeter::AllocationMeter() : count_(Allocations()), bytes_(AllocatedBytes()) {}

void AllocationMeter::Report(benchmark::State& state) const {
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] = static_cast<double>(Allocations() - count_) / n;
    state.counters["bytes/frame"] = static_cast<double>(AllocatedBytes() - bytes_) / n;
}

namespace {

double ThreadMicros() {
    timespec ts{};
    // CPU time of this thread alone: sleeping and other threads' work do not count.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

void FrameTimes::Begin() { start_ = ThreadMicros(); }

void FrameTimes::End() {
    // Samples beyond the reserved capacity are dropped, so recording never allocates inside a
    // measured loop.
    if (times_.size() < times_.capacity()) times_.push_back(ThreadMicros() - start_);
}

double FrameTimes::Worst() const { return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end()); }

// Sorts the samples in place. A second report on the same state overwrites these counters, so
// callers copy them first.
void FrameTimes::Report(benchmark::State& state) {
    if (times_.empty()) return;
    std::sort(times_.begin(), times_.end());
    auto at = [this](double share) {
        // With 20 samples, 0.5 picks index 10 and 0.99 picks index 19, the largest.
        return times_[std::min(times_.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times_.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

}  // namespace td::bench
