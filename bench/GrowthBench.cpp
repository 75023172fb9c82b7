// How the screens that list races grow with the roster: 24 races (the most the game breeds), 1000 and 10000 (a
// damaged or edited save the loader still accepts). Each case times single frames, drawn in software when the
// front end is built, and reports the median and the worst of them (p99 of so few frames is the worst).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "engine/FileStore.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "sim/KaiTianPanel.h"
#include "state/CSVTest.h"

#include "BenchGame.h"
#include "engine/FileStore.h"
#include "SoftwareCanvas.h"

namespace td {
namespace {

constexpr int kFrames = 20;
// The frames an opening bounce (0.3 s) takes after its first, and one more, at 60 frames a second.
constexpr int kBounceFrames = 18;

// Grade-1 races under the names of the grade-1 row, each of another power: the whole roster lands on the first
// tab of the roster screen, and the sorts and fights have work to do.
void GradeOneCrowd(ShengLing& race, int i) {
    bench::Populous(race, i);
    race.lvName = std::to_string(1);
    std::string lowest = std::to_string(1000 + (i * 7919) % 10007);
    race.jingJieNums[0].swap(lowest);
    race.ownQiangZhe.resize(static_cast<std::size_t>(i % 3));
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find("1");
    if (row) {
        const std::string* names[4] = {&row->name1, &row->name2, &row->name3, &row->name4};
        race.name = *names[i % 4];
    }
    CSVTest::instance->names.push_back(race.name);
}

struct GrowthGame {
    explicit GrowthGame(int races) : base(GradeOneCrowd, races) { Draw(); }
    void Frame() {
        base.game->Frame(1.0f / 60);
        Draw();
    }
    void Draw() {
#ifdef TIANDAO_BENCH_DRAWS
        canvas.Draw(base.game->GetScene());
#endif
    }
    Screen& FindScreen(const char* name) { return *base.game->World().FindScreen(name); }
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    bench::BenchGame base;
#ifdef TIANDAO_BENCH_DRAWS
    bench::SoftwareCanvas canvas{720, 1280};  // into a picture of its own, as the game draws in software
#endif
};

// The list screens of the races, and the node path of the scroll list each one shows first.
struct ListScreen {
    const char* screen;
    const char* list;
};
constexpr ListScreen kListScreens[] = {
    {"ShengLingPanel", "ShengLingPanel/puTongPos/List"},
    {"RankingPanel", "RankingPanel/contentPos"},
    {"ShiJiePanel", nullptr},
    {"KaiTianPanel", nullptr},
};

// The process's resident memory counts from now on in its peak (Linux: /proc/self/clear_refs resets the peak to
// it; elsewhere a no-op); that peak ("VmHWM:") or the memory now ("VmRSS:"), in megabytes (0 where unknown).
void ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    if (clear) clear << "5";
}
double MemoryMb(const std::string& which) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == which) {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void Label(benchmark::State& state, const char* what) {
    state.SetLabel(std::string(what) + " " + std::to_string(state.range(1)) + " races");
}

// Reports the whole frames' times as median_us and p99_us, and their logic alone as logic_median_us and
// logic_p99_us.
void ReportWholeAndLogic(benchmark::State& state, bench::FrameTimes& whole, bench::FrameTimes& logic) {
    logic.Report(state);
    state.counters["logic_median_us"] = state.counters["median_us"];
    state.counters["logic_p99_us"] = state.counters["p99_us"];
    whole.Report(state);
}

// Showing the screen and its first frame, drawn; and the showing and the frame's logic alone. The frames of the
// opening bounce after the first are timed too (bounce_median_us, and bounce_worst_us the worst of them all), and
// apart the very first opening's first frame (cold_us: the screen's pictures and glyphs made for the first time).
// The main screen stands still first, as it does by the time a player can open anything.
void BM_GrowthOpen(benchmark::State& state) {
    const ListScreen& s = kListScreens[state.range(0)];
    Label(state, s.screen);
    GrowthGame g(static_cast<int>(state.range(1)));
    g.Settle(60);
    Screen& screen = g.FindScreen(s.screen);
    bench::FrameTimes whole(kFrames);
    bench::FrameTimes logic(kFrames);
    bench::FrameTimes bounce(kFrames * kBounceFrames);
    bench::FrameTimes cold(1);
    bool first = true;
    for (auto _ : state) {
        if (first) cold.Begin();
        whole.Begin();
        logic.Begin();
        screen.Show();
        g.base.game->Frame(1.0f / 60);
        logic.End();
        g.Draw();
        whole.End();
        if (first) cold.End();
        first = false;
        state.PauseTiming();
        for (int i = 0; i < kBounceFrames; ++i) {
            bounce.Begin();
            g.Frame();
            bounce.End();
        }
        screen.Hide();
        if (auto* kaiTian = dynamic_cast<KaiTianPanel*>(&screen)) kaiTian->ResultPanelBtn();
        g.Settle();
        state.ResumeTiming();
    }
    bounce.Report(state);
    state.counters["bounce_median_us"] = state.counters["median_us"];
    state.counters["bounce_worst_us"] = bounce.Worst();
    state.counters["cold_us"] = cold.Worst();
    ReportWholeAndLogic(state, whole, logic);
}

// A frame of a drag through the list: the list moves by a finger's step, then the frame runs and is drawn. Also
// worst_us, the worst of them, and the worst of their logic and of their drawing alone (logic_worst_us, where the
// autosave falls, and drawn_worst_us); the process's memory before the drag (settled_mb) and its peak over the
// drag (peak_mb). The list stands still a second before the drag and, halfway, for longer than anything is kept
// (untimed): resumed_drawn_us is the worst drawing of the first few frames after each stop, paused_drawn_us the
// worst drawing while it stands still halfway.
void BM_GrowthScroll(benchmark::State& state) {
    const ListScreen& s = kListScreens[state.range(0)];
    Label(state, s.screen);
    GrowthGame g(static_cast<int>(state.range(1)));
    g.Settle(60);
    g.FindScreen(s.screen).Show();
    g.Settle(60);
    ScrollList* list = g.base.game->GetScene().Find<ScrollList>(s.list);
    if (!list) {
        state.SkipWithError("no scroll list");
        return;
    }
    constexpr std::int64_t kPauseAt = kFrames * 5;
    constexpr int kPauseFrames = 400, kResumedFrames = 3;
    bench::FrameTimes times(kFrames * 10);
    bench::FrameTimes logic(kFrames * 10);
    bench::FrameTimes drawn(kFrames * 10);
    bench::FrameTimes resumed(2 * kResumedFrames);
    bench::FrameTimes paused(kPauseFrames);
    float step = -37;
    std::int64_t frame = 0, sinceStop = 0;
    const double settled = MemoryMb("VmRSS:");
    ResetPeakMemory();
    for (auto _ : state) {
        if (frame++ == kPauseAt) {
            state.PauseTiming();
            for (int i = 0; i < kPauseFrames; ++i) {
                g.base.game->Frame(1.0f / 60);
                paused.Begin();
                g.Draw();
                paused.End();
            }
            sinceStop = 0;
            state.ResumeTiming();
        }
        times.Begin();
        const float before = list->Offset();
        list->Scroll(step);
        // Back at either end, so every frame moves the list.
        if (std::fabs(list->Offset() - before) < std::fabs(step)) step = -step;
        logic.Begin();
        g.base.game->Frame(1.0f / 60);
        logic.End();
        const bool justResumed = sinceStop++ < kResumedFrames;
        drawn.Begin();
        if (justResumed) resumed.Begin();
        g.Draw();
        if (justResumed) resumed.End();
        drawn.End();
        times.End();
    }
    times.Report(state);
    state.counters["worst_us"] = times.Worst();
    state.counters["logic_worst_us"] = logic.Worst();
    state.counters["drawn_worst_us"] = drawn.Worst();
    state.counters["resumed_drawn_us"] = resumed.Worst();
    state.counters["paused_drawn_us"] = paused.Worst();
    state.counters["settled_mb"] = settled;
    state.counters["peak_mb"] = MemoryMb("VmHWM:");
}

// One stage of the tournament among every race, in the frame of the tap that plays it, and the frame after (where
// the losers' cards have gone). Each is timed whole, drawn, and its logic alone (the tap's work and the frame's
// logic, "logic_" counters).
void BM_GrowthTournamentStage(benchmark::State& state) {
    state.SetLabel(std::to_string(state.range(0)) + " races");
    GrowthGame g(static_cast<int>(state.range(0)));
    auto& panel = dynamic_cast<KaiTianPanel&>(g.FindScreen("KaiTianPanel"));
    panel.Show();
    g.Settle(2);
    bench::FrameTimes whole(kFrames);
    bench::FrameTimes logic(kFrames);
    auto timedFrame = [&](bool tap) {
        whole.Begin();
        logic.Begin();
        if (tap) panel.ShenZhuBtn();
        g.base.game->Frame(1.0f / 60);
        logic.End();
        g.Draw();
        whole.End();
    };
    for (auto _ : state) {
        state.PauseTiming();
        panel.ShowKaiTianSL();
        g.Frame();
        state.ResumeTiming();
        timedFrame(true);
        timedFrame(false);
        state.PauseTiming();
        panel.ResultPanelBtn();
        g.Frame();
        state.ResumeTiming();
    }
    ReportWholeAndLogic(state, whole, logic);
}

// A steady frame's logic while the screen is shown: it should neither grow with the roster nor allocate.
void BM_GrowthSteadyLogic(benchmark::State& state) {
    const ListScreen& s = kListScreens[state.range(0)];
    Label(state, s.screen);
    GrowthGame g(static_cast<int>(state.range(1)));
    g.FindScreen(s.screen).Show();
    g.Settle(120);
    bench::AllocationMeter meter;
    for (auto _ : state) g.base.game->Frame(1.0f / 60);
    meter.Report(state);
}

// The save-all that the autosave runs within a frame (every minute, and soon after progress).
void BM_GrowthSaveAll(benchmark::State& state) {
    state.SetLabel(std::to_string(state.range(0)) + " races");
    GrowthGame g(static_cast<int>(state.range(0)));
    bench::FrameTimes times(kFrames);
    FileStore& files = g.base.game->Files();
    files.StartWriter();  // as the game does: the disk is the writer thread's (waited for untimed)
    double writerMs = 0;
    for (auto _ : state) {
        times.Begin();
        g.base.game->SaveAll();
        times.End();
        state.PauseTiming();
        const auto posted = std::chrono::steady_clock::now();
        files.Settle();
        writerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posted).count();
        state.ResumeTiming();
    }
    state.counters["writer_ms"] = writerMs / static_cast<double>(state.iterations());
    times.Report(state);
}

void Sizes(benchmark::internal::Benchmark* b, int screens) {
    for (int s = 0; s < screens; ++s)
        for (int races : {24, 1000, 10000}) b->Args({s, races});
    b->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_GrowthOpen)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, 4); });
BENCHMARK(BM_GrowthScroll)->Apply([](benchmark::internal::Benchmark* b) {
    Sizes(b, 2);
    b->Iterations(kFrames * 10);
});
BENCHMARK(BM_GrowthSteadyLogic)->Apply([](benchmark::internal::Benchmark* b) {
    Sizes(b, 4);
    b->Iterations(2000)->Unit(benchmark::kMicrosecond);
});
BENCHMARK(BM_GrowthSaveAll)->Arg(24)->Arg(1000)->Arg(10000)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthTournamentStage)
    ->Arg(24)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kFrames / 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace td
