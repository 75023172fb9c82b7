// A run as the options ask for it: a replayed script, an opened screen and the text dump.
#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/FileStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/TempDir.h"

namespace td {
namespace {

// The options come by value, so pinning the clock here leaves the caller's copy as it was. The
// store writes into the test's own directory, which means two sessions given the same directory
// share saves. On failure the pointer is null and the error holds the reason; the tests of bad
// input rely on both.
std::unique_ptr<GameSession> MakeSession(const test::TempDir& dir, Options o, std::string& error) {
    o.now = DateTime{2026, 12, 23, 9, 0, 0};
    Log::SetQuiet(true);
    return GameSession::Create(o, std::make_unique<FileStore>(dir.Path(), TIANDAO_STATIC_DIR),
                               std::make_unique<SilentAudio>(), 3, error);
}

TEST(SessionTest, TheTextDumpReadsTheTopBarAfterTheLoadingBar) {
    test::TempDir dir;
    Options o;
    o.dumpTexts = dir.File("texts.txt");
    std::string error;
    auto session = MakeSession(dir, o, error);
    ASSERT_TRUE(session) << error;
    // 300 frames of 1/60 s make 5 s of play, enough for the loading bar to finish, as the last
    // check on the dump requires.
    for (int i = 0; i < 300; ++i) session->Frame(1.0f / 60);
    session->Quit();
    const std::string dump = dir.Read("texts.txt");
    // A tab parts path from text and a newline ends the entry. Matching both makes 2000 the whole
    // value: 20000 would not pass.
    EXPECT_NE(dump.find("MainPanel/TopBar/lingQiTxtBox/lingQiTxt\t2000\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("liangJieTxt\t0%\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("LoadingPanel"), std::string::npos) << "the loading screen is gone";
    // The test puts no save in the directory, so this file was written by the run.
    EXPECT_TRUE(dir.Exists("AllDate.json"));
}

TEST(SessionTest, ScriptsReportTapsOnNothingAndPlayOn) {
    test::TempDir dir;
    dir.Write("play.txt",
              "# a player's first seconds\n"
              "0.5 tap NoSuchButton\n"
              "1 tap MainPanel\n"
              "1.5 key o\n"
              "2 drag 360 900 200 900 0.5\n"
              "2.2 resize 600 900\n");
    Options o;
    o.play = dir.File("play.txt");
    std::string error;
    auto session = MakeSession(dir, o, error);
    ASSERT_TRUE(session) << error;
    // The script's last action, the drag, starts at 2 s and takes 0.5 s. 200 frames reach about
    // 3.3 s, so the script has ended.
    for (int i = 0; i < 200; ++i) session->Frame(1.0f / 60);
    const auto& problems = session->Script()->Problems();
    // The two taps and the resize fail; the key and the drag add nothing to the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("line 2"), std::string::npos);
    EXPECT_NE(problems[0].find("NoSuchButton"), std::string::npos);
    EXPECT_NE(problems[1].find("line 3"), std::string::npos) << "the main screen is still hidden at 1 s";
    EXPECT_NE(problems[2].find("line 6: there is no window to resize"), std::string::npos) << problems[2];
    EXPECT_TRUE(session->Script()->Finished());
    session->Quit();

    // With a window, it is resized when the script says, in the middle of the drag.
    test::TempDir again;
    // A new directory keeps the first run's saves out of the second, so both runs start alike.
    again.Write("play.txt", dir.Read("play.txt"));
    o.play = again.File("play.txt");
    auto windowed = MakeSession(again, o, error);
    ASSERT_TRUE(windowed) << error;
    std::vector<std::pair<int, int>> sizes;
    bool midDrag = false;
    // The resizer is called from inside Frame, so the pointer is sampled there: the resize at 2.2
    // s falls within the drag from 2 s to 2.5 s, and after the loop the drag is long over.
    windowed->UseWindowResizer([&](int w, int h) {
        sizes.emplace_back(w, h);
        midDrag = windowed->GetScene().PointerHeld();
    });
    for (int i = 0; i < 200; ++i) windowed->Frame(1.0f / 60);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{600, 900}}));
    EXPECT_TRUE(midDrag);
    // The two taps still fail as before; the resize has a window now and is no longer reported.
    EXPECT_EQ(windowed->Script()->Problems().size(), 2u);
    windowed->Quit();
}

// The platform's save before it may stop the process (going to the background, low memory) returns only once the
// save is on the disk, though the game writes its saves on a thread of their own.
TEST(SessionTest, ASaveForTheBackgroundIsOnTheDiskWhenItReturns) {
    test::TempDir dir;
    Options o;
    o.now = DateTime{2026, 12, 23, 9, 0, 0};
    Log::SetQuiet(true);
    auto files = std::make_unique<FileStore>(dir.Path(), TIANDAO_STATIC_DIR);
    // MakeSession starts no writer thread, so this test builds its store by hand.
    files->StartWriter();
    // Taken before the move. Moving the unique_ptr leaves the store at its address, so the
    // reference holds while the session keeps it.
    FileStore& store = *files;
    std::string error;
    auto session = GameSession::Create(o, std::move(files), std::make_unique<SilentAudio>(), 3, error);
    ASSERT_TRUE(session) << error;
    for (int i = 0; i < 300; ++i) session->Frame(1.0f / 60);
    // Earlier saves must be done before the file is removed. One landing later would bring it
    // back, and the check below would pass without SaveAll having waited.
    store.Settle();
    std::remove(dir.File("AllDate.json").c_str());
    // The delay of 150 ms makes an early return visible: the file would still be absent when
    // SaveAll came back.
    store.beforeCommitStep = [](std::string_view step) {
        if (step == "journal") std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a slow disk
    };
    session->SaveAll();
    EXPECT_TRUE(dir.Exists("AllDate.json"));
    EXPECT_FALSE(store.Writing());
    store.beforeCommitStep = nullptr;
    session->Quit();
}

TEST(SessionTest, BadScriptsAndUnknownScreensAreClearErrors) {
    test::TempDir dir;
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {{"1 jump x\n", "2: unknown action"},     {"x tap a\n", "2: bad time"},
                 {"1 drag 1 2 3\n", "2: drag takes"},       {"1 resize 600\n", "2: resize takes"},
                 {"1 resize 0 800\n", "2: bad size '0'"}, {"1 resize 600 tall\n", "2: bad size 'tall'"}};
    for (const auto& c : cases) {
        dir.Write("bad.txt", std::string("# header\n") + c.script);
        Options o;
        o.play = dir.File("bad.txt");
        // Declared inside the loop so that a message from the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(MakeSession(dir, o, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    Options o;
    o.open = "NoSuchPanel";
    std::string error;
    EXPECT_FALSE(MakeSession(dir, o, error));
    EXPECT_NE(error.find("NoSuchPanel"), std::string::npos);
}

TEST(OptionsTest, ValuesAreCheckedAndClearlyRefused) {
    std::string error;
    auto ok = ParseOptions({"--headless", "--frames", "10", "--dt", "0.5", "--seed", "9", "--now",
                            "2026-12-23 14:30:00", "--open", "SetPanel", "--window", "400x933"},
                           error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(*ok->frames, 10);
    EXPECT_DOUBLE_EQ(*ok->dt, 0.5);
    EXPECT_EQ(ok->seed, 9u);
    EXPECT_EQ(ok->now->ToString(), "2026-12-23 14:30:00");
    EXPECT_EQ(ok->open, "SetPanel");
    EXPECT_EQ(ok->windowWidth, 400);
    EXPECT_EQ(ok->windowHeight, 933);
    // The first entry spells out its type because bare nested braces give the loop nothing to
    // deduce it from. The cases cover a missing value, text for a number, negatives, an unknown
    // option, and window sizes with a part missing, zero, negative or one too many.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames", "x"}, {"--dt", "-1"}, {"--dt"},
                                         {"--now", "tomorrow"}, {"--bogus"}, {"--seed", "-3"},
                                         {"--window", "400"}, {"--window", "400x"}, {"--window", "0x933"},
                                         {"--window", "400x933x2"}, {"--window", "-400x933"}}) {
        // Cleared so that the check for a message sees this case's own and not the last one's.
        error.clear();
        EXPECT_FALSE(ParseOptions(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace td
