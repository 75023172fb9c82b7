#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/FileStore.h"
#include "engine/LocalClock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SaveExchange.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Tweens.h"

namespace td {

// What the game needs from the platform.
struct GameServices {
    std::unique_ptr<FileStore> files;
    std::unique_ptr<LocalClock> clock;
    std::unique_ptr<Audio> audio;
    std::uint64_t seed = 1;
    // How a save leaves and reaches the device (export and import); null where the platform has no way.
    std::unique_ptr<SaveExchange> exchange;
};

class GameWorld;
struct GameContext;

// The whole game: creates every manager and screen, and owns the order of a frame.
class Game {
public:
    explicit Game(GameServices services);
    // Closing the game tears the managers down, which runs the save-all (once).
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame of `dt` real seconds (everything but drawing). When it returns, the tree is laid out: drawing,
    // input routing and anything that reads the widgets between frames only read it. A frame a minute or more
    // after the one before (a hidden page, a sleeping laptop, a stopped process) is time away, as if the game
    // had been closed: the clocks of the world do not receive it, and the offline earnings are offered for it.
    void Frame(float dt);
    // The closing path: the save-all of a game that closes. Safe to call more than once.
    void Shutdown();
    // The app goes to the background: save everything now.
    void SaveAll();
    // A save archive that the platform brought in (a file chosen or dropped, text pasted): the settings screen
    // checks it and, once the player agrees, the game loads it in place of this one at the end of a frame.
    void ImportArchive(std::string_view text);
    // Gives the game its way of moving saves off and onto the device.
    void UseSaveExchange(std::unique_ptr<SaveExchange> exchange);
    // How many times a game was loaded in this run: 1, and one more for each imported save. Each load builds a
    // new widget tree, so whoever keeps pictures of the old one drops them when this changes.
    int Loads() const { return loads_; }

    Scene& GetScene();
    FileStore& Files() { return *services_.files; }
    LocalClock& Clock() { return *services_.clock; }
    Audio& GetAudio() { return *services_.audio; }
    Random& GetRandom() { return random_; }
    Prefs& GetPrefs();
    GameContext& Context();
    GameWorld& World();

    // A frame this long after the previous one is time away.
    static constexpr float kTimeAway = 60;

private:
    struct Loaded;
    void Load();
    void LoadImported();

    GameServices services_;
    Random random_;
    std::unique_ptr<Loaded> loaded_;
    std::optional<std::vector<FileWrite>> pendingImport_;
    int loads_ = 0;
    bool shutDown_ = false;
};

}  // namespace td
