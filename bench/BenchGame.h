#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "state/ShengLing.h"

namespace td::bench {

// How a benchmark shapes the i-th race it adds to the roster (a copy of the first race, already renamed).
using RaceShape = std::function<void(ShengLing& race, int i)>;
// Large head-counts in every realm.
void Populous(ShengLing& race, int i);

// A whole game, headless, past its loading bar, with the largest roster the game allows (24 races) unless
// `racesWanted` says fewer.
struct BenchGame {
    explicit BenchGame(const RaceShape& shape = Populous, int racesWanted = 24);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::string dir;
    std::unique_ptr<Game> game;
};

// Counts the heap allocations of the timed loop and reports them per iteration.
class AllocationMeter {
public:
    AllocationMeter();
    void Report(benchmark::State& state) const;

private:
    std::uint64_t count_;
    std::uint64_t bytes_;
};

// The time of each iteration, measured as this thread's CPU time; reports the median and the 99th percentile.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t capacity) { times_.reserve(capacity); }
    void Begin();
    void End();
    void Report(benchmark::State& state);
    // The longest time measured (microseconds), 0 when none was.
    double Worst() const;

private:
    std::vector<double> times_;  // microseconds
    double start_ = 0;
};

}  // namespace td::bench
