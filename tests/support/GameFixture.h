#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/Audio.h"
#include "engine/DateTime.h"
#include "engine/LocalClock.h"
#include "engine/Screen.h"
#include "shell/PanelId.h"
#include "support/TempDir.h"

namespace td::test {

// The close buttons of the breeding screen's five result pop-ups.
inline const std::vector<std::string> kBreedingCloseButtons{
    "YunYuPanel/benYuanCloseBtn", "YunYuPanel/fuZheShengLingCloseBtn", "YunYuPanel/closeYunyu",
    "YunYuPanel/qishiclosebtn", "YunYuPanel/xuemaiclosebtn"};

// A whole game, headless, on a temporary data folder, with a set clock and a forceable random source.
// Start() may be called again to play a second run on the same folder (the first one closes and saves).
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    // Starts (or restarts) the game.
    Game& Start(std::uint64_t seed = 7, ReadOrder order = ReadOrder::Shuffled);
    // Closes the game through its normal closing path (the save-all).
    void Close();

    // Runs frames of `dt` seconds.
    void Frame(float dt = 1.0f / 60, int count = 1);
    // Runs frames until the loading bar has handed over to the main screen.
    void PassLoading();
    // Taps the widget at a path the way a player would: pointer down and up on its centre.
    // Fails the test when it is missing, hidden or covered.
    void Click(const std::string& path);
    std::string Text(const std::string& path);
    // Taps the first of these widgets that is shown (a result pop-up that depends on a draw).
    void ClickFirstShown(const std::vector<std::string>& paths);
    // Waits for the breeding screen's deal, picks a card and closes the pop-up it opened.
    void PickCardAndClose(int card = 0);
    // Shows a screen the main screen opens, as its button would (without the button's own extra work).
    Screen& OpenPanel(PanelId id);
    bool Shown(const std::string& path);
    // Runs frames (up to about seven seconds) until the floating tip shows `text`; tips queued before it may
    // show first.
    bool TipShows(const std::string& text);
    // Starts a player who has finished the first-run guide, optionally with the tournament and the task
    // revealed, and dismisses the offline offer.
    void StartReturningPlayer(bool kaiTian = false, bool renwu = false);
    // The copies of a damaged save file kept aside in the data folder.
    std::vector<std::string> CorruptCopies(const std::string& name);
    // Closes the game and empties the data folder.
    void EmptyFolder();

    Game& game() { return *game_; }
    SetClock& clock() { return *clock_; }
    SilentAudio& audio() { return *audio_; }
    Random& random() { return game_->GetRandom(); }

    TempDir dir;
    std::string staticDir = TIANDAO_STATIC_DIR;
    DateTime startTime{2026, 12, 23, 10, 0, 0};

private:
    std::unique_ptr<Game> game_;
    SetClock* clock_ = nullptr;
    SilentAudio* audio_ = nullptr;
};

}  // namespace td::test
