#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace td {

class Scene;

// Replays a script of player actions, one a line, each at a game time in seconds:
//   12.5 tap yunYuBtn            tap the visible widget of that name (or path, MainPanel/yunYuBtn)
//   13 press absorb               pointer down and up on a node with a press handler
//   14 key o                      a key
//   15 drag 360 640 200 640 0.5   a drag in layout coordinates over some seconds
//   16 resize 600 900             the window resized to that many pixels (reported, and skipped, without one)
// Empty lines and lines starting with '#' are skipped. A tap on a missing, hidden or non-interactable widget is
// reported on stderr with its line number and the game goes on; a non-interactable one is still tapped, so the
// game answers it as it answers a player.
class ScriptPlayer {
public:
    // Parses a script; on a malformed line returns nullopt with "LINE: message" in `error`.
    static std::optional<ScriptPlayer> Parse(const std::string& text, std::string& error);

    // Advances script time and queues the input of every action now due into the scene.
    void Advance(Scene& scene, float dt);
    bool Finished() const { return next_ >= actions_.size() && !dragging_; }
    // Problems met while playing (also written to stderr).
    const std::vector<std::string>& Problems() const { return problems_; }
    // How the host resizes its window, in pixels; unset when there is none.
    std::function<void(int width, int height)> resizeWindow;

private:
    enum class Kind { Tap, Press, Key, Drag, Resize };
    struct Action {
        int line = 0;
        double time = 0;
        Kind kind = Kind::Tap;
        std::string target;  // node path, or the key
        Vec2 from{}, to{};
        double seconds = 0;
    };
    void Run(const Action& given, Scene& scene);
    static Action FirstShown(const Action& a, Scene& scene);
    void Report(const Action& a, const std::string& what);
    // The centre of a widget a player could tap, or nullopt (reported).
    std::optional<Vec2> Reachable(const Action& a, Scene& scene, bool needsPressHandler);

    std::vector<Action> actions_;
    std::size_t next_ = 0;
    double time_ = 0;
    std::vector<std::string> problems_;
    // The drag in progress.
    bool dragging_ = false;
    Action drag_{};
};

}  // namespace td
