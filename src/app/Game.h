#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/FileStore.h"
#include "engine/LocalClock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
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
    // input routing and anything that reads the widgets between frames only read it.
    void Frame(float dt);
    // The closing path: the save-all of a game that closes. Safe to call more than once.
    void Shutdown();
    // The app goes to the background: save everything now.
    void SaveAll();

    Scene& GetScene() { return scene_; }
    FileStore& Files() { return *services_.files; }
    LocalClock& Clock() { return *services_.clock; }
    Audio& GetAudio() { return *services_.audio; }
    Random& GetRandom() { return random_; }
    Prefs& GetPrefs() { return prefs_; }
    GameContext& Context() { return *context_; }
    GameWorld& World() { return *world_; }

private:
    GameServices services_;
    Random random_;
    Prefs prefs_;
    Scene scene_;
    Scheduler scheduler_;
    Tweens tweens_;
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<GameWorld> world_;
    bool shutDown_ = false;
};

}  // namespace td
