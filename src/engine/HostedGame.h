#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SaveExchange.h"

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
    // Gives the game the platform's way of moving a save off and onto the device.
    virtual void UseSaveExchange(std::unique_ptr<SaveExchange> exchange) = 0;
    // A save archive the player brought in (a file dropped or chosen): the game checks it and asks first.
    virtual void ImportArchive(std::string_view text) = 0;
    // How many times a game was loaded; each load is a new widget tree (see Game::Loads).
    virtual int Loads() const = 0;
    // Gives a replayed script the platform's way of resizing the game's window, in pixels (a desktop has one).
    virtual void UseWindowResizer(std::function<void(int width, int height)>) {}
};

}  // namespace td
