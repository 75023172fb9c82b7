#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "engine/HostedGame.h"

namespace td {

// A run of the game as the options ask for it: the clock (--now), the screen to open (--open), the script to
// replay (--play) and the text dump on quitting (--dump-texts). The front end drives it frame by frame.
class GameSession final : public HostedGame {
public:
    // Builds the game. On a bad option (unknown screen, unreadable or malformed script) returns null and fills
    // `error` with a message for the player.
    static std::unique_ptr<GameSession> Create(const Options& options, std::unique_ptr<FileStore> files,
                                               std::unique_ptr<Audio> audio, std::uint64_t seed, std::string& error);

    void Frame(float dt) override;
    Scene& GetScene() override { return game_->GetScene(); }
    // Saves and waits until the save is on the disk: the platform may stop the process soon after (background,
    // low memory).
    void SaveAll() override {
        game_->SaveAll();
        game_->Files().Settle();
    }
    // The closing path: writes the text dump, then the save-all. Safe to call more than once.
    void Quit() override;
    std::string VisibleTexts() override;
    void UseSaveExchange(std::unique_ptr<SaveExchange> exchange) override { game_->UseSaveExchange(std::move(exchange)); }
    void ImportArchive(std::string_view text) override { game_->ImportArchive(text); }
    int Loads() const override { return game_->Loads(); }
    void UseWindowResizer(std::function<void(int width, int height)> resize) override {
        if (script_) script_->resizeWindow = std::move(resize);
    }
    Game& GetGame() { return *game_; }
    const ScriptPlayer* Script() const { return script_ ? &*script_ : nullptr; }

private:
    GameSession() = default;
    Options options_;
    std::unique_ptr<Game> game_;
    std::optional<ScriptPlayer> script_;
    bool openPending_ = false;
    bool quit_ = false;
};

}  // namespace td
