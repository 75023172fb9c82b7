// The races' screens with the largest roster the game allows (24 races): opening each screen and one steady
// frame while it is shown, both with software drawing, and one stage of a 24-race tournament.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <memory>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "engine/Log.h"
#include "shell/UIManagers.h"
#include "sim/KaiTianPanel.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

#ifdef TIANDAO_BENCH_DRAWS
#include <SDL.h>
#include <SDL_ttf.h>

#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"
#endif

namespace td {
namespace {

// A game past its loading bar with 24 races of every grade, and (when the front end is built) a software
// renderer on a layout-sized surface.
struct RacesBenchGame {
    std::string dir;
    std::unique_ptr<Game> game;
#ifdef TIANDAO_BENCH_DRAWS
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<Renderer> renderer;
#endif

    RacesBenchGame() {
        Log::SetQuiet(true);
        dir = (std::filesystem::temp_directory_path() / "tiandao-races-bench").string();
        std::filesystem::remove_all(dir);
        GameServices s;
        s.files = std::make_unique<FileStore>(dir, TIANDAO_STATIC_DIR);
        s.clock = std::make_unique<SetClock>(DateTime{2026, 12, 23, 12, 0, 0});
        s.audio = std::make_unique<SilentAudio>();
        game = std::make_unique<Game>(std::move(s));
        for (int i = 0; i < 300; ++i) game->Frame(1.0f / 60);
        auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        auto& names = CSVTest::instance->names;
        for (int i = static_cast<int>(roster.size()); i < 24; ++i) {
            auto race = std::make_shared<ShengLing>(*roster[0]);
            race->name = "族" + std::to_string(i);
            race->lvName = std::to_string(1 + i % 6);
            race->picNumber = i;
            race->jingJieNums = {"90000000", "8000000", "700000", "60000", "5000", "400", "30", "2"};
            race->ownQiangZhe.resize(static_cast<std::size_t>(i % 5));
            roster.push_back(race);
            names.push_back(race->name);
        }
        UIManagers::instance->RefreshShengLingZhanLi();
#ifdef TIANDAO_BENCH_DRAWS
        SDL_Init(0);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        atlas = std::make_unique<GlyphAtlas>(sdl);
        if (!atlas->Open(GlyphAtlas::FindFont(""))) atlas.reset();
        if (atlas) renderer = std::make_unique<Renderer>(sdl, *atlas);
        Draw();
#endif
    }
    ~RacesBenchGame() {
#ifdef TIANDAO_BENCH_DRAWS
        renderer.reset();
        atlas.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();
#endif
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // One frame of logic, then its drawing and presentation.
    void Frame() {
        game->Frame(1.0f / 60);
        Draw();
    }
    void Draw() {
#ifdef TIANDAO_BENCH_DRAWS
        if (!renderer) return;
        renderer->Draw(game->GetScene());
        renderer->Present();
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

// Frame logic alone (no drawing) while the screen is shown.
void BM_FrameLogicShown(benchmark::State& state) {
    RacesBenchGame b;
    const char* name = kScreens[state.range(0)];
    state.SetLabel(name);
    b.game->World().FindScreen(name)->Show();
    for (int i = 0; i < 120; ++i) b.game->Frame(1.0f / 60);
    for (auto _ : state) b.game->Frame(1.0f / 60);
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
