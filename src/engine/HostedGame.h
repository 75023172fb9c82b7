#pragma once
#include <string>

namespace td {

class Scene;

// A running game as a platform's front end drives it: a frame at a time, the tree it draws, and the closing paths.
// The front end knows the game by this alone.
class HostedGame {
public:
    virtual ~HostedGame() = default;
    // One frame of `dt` real seconds; the input of the frame is already queued on the scene.
    virtual void Frame(float dt) = 0;
    // The widget tree, laid out, as the last frame left it.
    virtual Scene& GetScene() = 0;
    // The app goes to the background: save everything now.
    virtual void SaveAll() = 0;
    // The game closes: everything is saved. Safe to call more than once.
    virtual void Quit() = 0;
    // Every visible text, one a line (what a screen reader, or a test, reads).
    virtual std::string VisibleTexts() = 0;
};

}  // namespace td
