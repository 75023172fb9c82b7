// Frame logic, the save-all and the combat-power refresh on the largest state the game allows.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/FileStore.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/PanelId.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"

namespace td::bench {
namespace {

int CountNodes(const Node& node) {
    int n = 1;
    for (const auto& child : node.Children()) n += CountNodes(*child);
    return n;
}

// Screens built but hidden, as the finished game will have many: rows of cards with a picture, a text and a button.
void AddHiddenScreens(Node& root, int nodes) {
    for (int screen = 0; nodes > 0; ++screen) {
        Node& panel = root.AddChild("HiddenPanel" + std::to_string(screen));
        panel.SetActive(false);
        --nodes;
        for (int card = 0; card < 40 && nodes > 0; ++card) {
            Node& c = panel.AddChild("card_" + std::to_string(card));
            c.size = {600, 120};
            c.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x223355), Color::Rgb(0xe8c15a), ""});
            Node& label = c.AddChild("nameTxt");
            label.size = {400, 40};
            label.Add<Text>("万族生灵", 24);
            Node& button = c.AddChild("btn");
            button.size = {120, 60};
            button.Add<Button>();
            Node& fx = c.AddChild("fx");
            fx.Add<Effect>(EffectStyle::Sparkle, Color::Rgb(0xffd778), 1.0f);
            nodes -= 4;
        }
    }
}

void BM_FrameLogic(benchmark::State& state) {
    BenchGame b;
    AllocationMeter meter;
    for (auto _ : state) b.game->Frame(1.0f / 60);
    meter.Report(state);
    state.counters["nodes"] = CountNodes(b.game->GetScene().Root());
}
BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);

// The tree of the finished game: 5000 nodes, most of them on hidden screens, and 20 effects playing on the shown one.
void BM_FrameLogicLargeTree(benchmark::State& state) {
    BenchGame b;
    Node& root = b.game->GetScene().Root();
    Node& shown = root.AddChild("LiveEffects");
    for (int i = 0; i < 20; ++i) {
        Node& fx = shown.AddChild("fx_" + std::to_string(i));
        fx.size = {80, 80};
        auto& effect = fx.Add<Effect>(EffectStyle::Sparkle, Color::Rgb(0xffd778), 1.0f + 0.1f * static_cast<float>(i));
        effect.loop = true;
        effect.Play();
    }
    AddHiddenScreens(root, 5000 - CountNodes(root));
    for (int i = 0; i < 60; ++i) b.game->Frame(1.0f / 60);
    AllocationMeter meter;
    for (auto _ : state) b.game->Frame(1.0f / 60);
    meter.Report(state);
    state.counters["nodes"] = CountNodes(root);
}
BENCHMARK(BM_FrameLogicLargeTree)->Unit(benchmark::kMicrosecond);

// A steady frame's logic and allocations with each screen the main screen opens shown (headless).
void BM_FrameLogicPanel(benchmark::State& state) {
    BenchGame b;
    const PanelInfo& panel = kPanels[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(panel.className);
    if (Screen* screen = b.game->World().Panel(panel.id)) screen->Show();
    for (int i = 0; i < 120; ++i) b.game->Frame(1.0f / 60);
    AllocationMeter meter;
    for (auto _ : state) b.game->Frame(1.0f / 60);
    meter.Report(state);
}
BENCHMARK(BM_FrameLogicPanel)->DenseRange(0, static_cast<int>(kPanelIdCount) - 1)->Unit(benchmark::kMicrosecond);

// What a save-all costs the frame that runs it: the game's texts are built here, the writer thread of the file
// store writes them. Each save waits (untimed) for the one before it to be on the disk, as a minute of play would.
void SaveAllFrames(benchmark::State& state, BenchGame& b, int secondsBetween) {
    FileStore& files = b.game->Files();
    files.StartWriter();
    auto& clock = static_cast<SetClock&>(b.game->Clock());
    for (auto _ : state) {
        GameManagers::instance->SaveData();
        state.PauseTiming();
        files.Settle();
        clock.Advance(secondsBetween);
        state.ResumeTiming();
    }
}

void BM_SaveAll(benchmark::State& state) {
    BenchGame b;
    SaveAllFrames(state, b, 0);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// The first save-all of an hour also makes the hour's backup (and of a day, the day's): the worst case.
void BM_SaveAllStartingAnHour(benchmark::State& state) {
    BenchGame b;
    SaveAllFrames(state, b, 3600);
}
BENCHMARK(BM_SaveAllStartingAnHour)->Unit(benchmark::kMillisecond);

// The whole save-all until it is on the disk (texts, backups, journal, writes, syncs): what the writer spends, and
// what the game waits for when it closes.
void BM_SaveAllToDisk(benchmark::State& state) {
    BenchGame b;
    b.game->Files().StartWriter();
    for (auto _ : state) {
        GameManagers::instance->SaveData();
        b.game->Files().Settle();
    }
}
BENCHMARK(BM_SaveAllToDisk)->Unit(benchmark::kMillisecond);

void BM_RefreshCombatPower(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state) UIManagers::instance->RefreshShengLingZhanLi();
}
BENCHMARK(BM_RefreshCombatPower)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td::bench

BENCHMARK_MAIN();
