#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.h"

namespace td::bench {

// A whole game, headless, past its loading bar, with the largest roster the game allows (24 races).
struct BenchGame {
    BenchGame();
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

private:
    std::vector<double> times_;  // microseconds
    double start_ = 0;
};

}  // namespace td::bench
