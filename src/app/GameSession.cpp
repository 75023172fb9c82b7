/*
 * Runs one game from its command options: creation, frames and a single orderly end. Create checks
 * the script and the tables before it builds the Game, so a bad option returns null with a message
 * in error. Each Frame then shows the requested screen when it can, advances the script and runs
 * the game's own frame. Quit dumps the texts if asked and shuts the game down.
 */
#include "app/GameSession.h"

#include <fstream>
#include <sstream>

#include "app/GameWorld.h"
#include "app/TextDump.h"
#include "engine/Log.h"
#include "state/StaticTables.h"

namespace td {
namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Create(const Options& options, std::unique_ptr<FileStore> files,
                                                 std::unique_ptr<Audio> audio, std::uint64_t seed,
                                                 std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    session->options_ = options;
    if (!options.play.empty()) {
        std::optional<std::string> text = ReadWhole(options.play);
        if (!text) {
            error = "cannot read the script " + options.play;
            return nullptr;
        }
        std::string why;
        session->script_ = ScriptPlayer::Parse(*text, why);
        if (!session->script_) {
            error = options.play + ":" + why;
            return nullptr;
        }
    }
    // Broken tables would leave catalogues empty or half read: a game on them is not the game.
    if (!StaticTables::Check(*files, error)) return nullptr;
    GameServices services;
    // Ownership moves here, so the table check above has to come first: files is null afterwards.
    services.files = std::move(files);
    if (options.now) {
        services.clock = std::make_unique<SetClock>(*options.now);
    } else {
        services.clock = std::make_unique<SystemClock>();
    }
    services.audio = std::move(audio);
    services.seed = seed;
    session->game_ = std::make_unique<Game>(std::move(services));
    if (!options.open.empty()) {
        if (!session->game_->World().FindScreen(options.open)) {
            error = "there is no screen '" + options.open + "' to open (give a screen's class name, e.g. SetPanel)";
            // The Game is already loaded at this point, so it is closed properly before the
            // session is dropped.
            session->game_->Shutdown();
            return nullptr;
        }
        session->openPending_ = true;
    }
    return session;
}

void GameSession::Frame(float dt) {
    // The screen to open is shown before a frame, so that the frame lays it out before it is drawn.
    if (openPending_) {
        // With a main screen, opening waits, frame after frame, until that screen is shown;
        // without one it happens at once.
        Screen* main = game_->World().FindScreen("MainPanel");
        if (!main || main->IsShown()) {
            game_->World().FindScreen(options_.open)->Show();
            openPending_ = false;
        }
    }
    // The script goes first, so it sees the tree as the previous frame laid it out.
    if (script_) script_->Advance(game_->GetScene(), dt);
    game_->Frame(dt);
}

std::string GameSession::VisibleTexts() { return DumpTexts(game_->GetScene()); }

void GameSession::Quit() {
    // A second call would overwrite the dump with the texts of a game already torn down.
    if (quit_) return;
    quit_ = true;
    if (!options_.dumpTexts.empty()) {
        std::ofstream out(options_.dumpTexts, std::ios::binary | std::ios::trunc);
        out << DumpTexts(game_->GetScene());
        if (!out) Log::Write("cannot write the text dump " + options_.dumpTexts);
    }
    game_->Shutdown();
}

}  // namespace td
