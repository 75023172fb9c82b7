// The races' screens with the largest roster the game allows (24 races): opening each screen and one steady
// frame while it is shown, both with software drawing, and one stage of a 24-race tournament.
#include <benchmark/benchmark.h>

#include <string>
#include <memory>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "sim/KaiTianPanel.h"
#include "state/CSVTest.h"

#include "BenchGame.h"
#include "SoftwareCanvas.h"

namespace td {
namespace {

// Every grade, champions on most races, a picture each: every list and card of the races' screens is full.
void EveryGrade(ShengLing& race, int i) {
    bench::Populous(race, i);
    race.lvName = std::to_string(1 + i % 6);
    race.picNumber = i;
    race.ownQiangZhe.resize(static_cast<std::size_t>(i % 5));
    CSVTest::instance->names.push_back(race.name);
}

// A game past its loading bar with 24 races of every grade, and (when the front end is built) a software
// renderer drawing into a layout-sized picture of its own, as the game draws in software.
struct RacesBenchGame {
    bench::BenchGame base{EveryGrade};
    std::unique_ptr<Game>& game = base.game;
#ifdef TIANDAO_BENCH_DRAWS
    bench::SoftwareCanvas canvas{720, 1280};
#endif

    RacesBenchGame() { Draw(); }
    // One frame of logic, then its drawing and presentation.
    void Frame() {
        game->Frame(1.0f / 60);
        Draw();
    }
    void Draw() {
#ifdef TIANDAO_BENCH_DRAWS
        canvas.Draw(game->GetScene());
#endif
    }
};

// The races' screens, then the settings screen and the main screen as yardsticks.
const char* const kScreens[] = {"YunYuPanel", "ShengLingPanel", "ChaKanPanel", "ShiJiePanel", "RankingPanel",
                                "FaZhePanel", "KaiTianPanel", "SetPanel", "MainPanel"};

// Shows the screen and runs its first frame, drawn; hiding it again is not timed.
void BM_OpenScreen(benchmark::State& state) {
    RacesBenchGame b;
    const char* name = kScreens[state.range(0)];
    state.SetLabel(name);
    Screen* screen = b.game->World().FindScreen(name);
    // The inspection opens over the roster, which a player has open already.
    const bool overRoster = std::string(name) == "ChaKanPanel";
    Screen* roster = b.game->World().FindScreen("ShengLingPanel");
    if (overRoster) {
        roster->Show();
        for (int i = 0; i < 60; ++i) b.Frame();
    }
    for (auto _ : state) {
        screen->Show();
        b.Frame();
        state.PauseTiming();
        screen->Hide();
        if (!overRoster) roster->Hide();
        for (int i = 0; i < 30; ++i) b.Frame();  // the closing settles before the next opening
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScreen)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// A steady frame, drawn, while the screen is shown.
void BM_ShownScreenFrame(benchmark::State& state) {
    RacesBenchGame b;
    const char* name = kScreens[state.range(0)];
    state.SetLabel(name);
    b.game->World().FindScreen(name)->Show();
    for (int i = 0; i < 120; ++i) b.Frame();  // past the opening bounce and the breeding deal
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_ShownScreenFrame)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Frame logic alone (no drawing) while the screen is shown, the scene laying its texts out with the canvas's font,
// and its heap allocations.
void BM_FrameLogicShown(benchmark::State& state) {
    RacesBenchGame b;
    const char* name = kScreens[state.range(0)];
    state.SetLabel(name);
    b.game->World().FindScreen(name)->Show();
    for (int i = 0; i < 120; ++i) b.game->Frame(1.0f / 60);
    bench::AllocationMeter meter;
    for (auto _ : state) b.game->Frame(1.0f / 60);
    meter.Report(state);
}
BENCHMARK(BM_FrameLogicShown)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The first stage of a 24-race tournament: twelve fights, their rows and the eliminations.
void BM_TournamentStage(benchmark::State& state) {
    RacesBenchGame b;
    auto* panel = b.game->World().FindScreen<KaiTianPanel>("KaiTianPanel");
    panel->Show();
    for (auto _ : state) {
        state.PauseTiming();
        panel->ShowKaiTianSL();
        b.game->Frame(1.0f / 60);
        state.ResumeTiming();
        panel->ShenZhuBtn();
        b.game->Frame(1.0f / 60);
        state.PauseTiming();
        panel->ResultPanelBtn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TournamentStage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td
