#pragma once
#include <string>

#include "engine/GameContext.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace td {

// A screen lives for the whole run and is shown and hidden. The base builds its root: a hidden node named after
// the screen (its class name), full-screen unless told otherwise. The world calls Create() once every screen and
// manager exists; then the hooks run as the screen is shown, ticked and hidden.
class Screen {
public:
    Screen(GameContext& ctx, Node& parent, const std::string& name, Vec2 size = {kLayoutWidth, kLayoutHeight},
           Vec2 position = {});
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Node& Root() const { return root_; }
    bool IsShown() const { return root_.ActiveInHierarchy(); }
    // Runs OnCreated, once; later calls do nothing.
    void Create();
    // Shows the root; OnShown runs only when it was hidden, OnFirstShown after the first OnShown.
    void Show();
    // Hides the root; OnHidden runs only when it was shown.
    void Hide();
    // Whether the world ticks this screen: while shown, or always when it asked for that.
    bool Ticks() const { return tickWhileHidden_ || IsShown(); }
    // Every frame while shown (or always, see TickWhileHidden).
    virtual void Tick(float dt) { (void)dt; }

protected:
    // Once, after every screen and manager of the game exists.
    virtual void OnCreated() {}
    // Every time the screen is shown.
    virtual void OnShown() {}
    // Once, right after the first OnShown (the screen's own start step).
    virtual void OnFirstShown() {}
    // Every time the screen is hidden.
    virtual void OnHidden() {}
    // What every screen of a kind does on showing before its own OnShown (a pop-up's bounce).
    virtual void PlayOpening() {}
    // A screen whose logic must keep running while it is closed (a cooldown, a red dot) asks for it here.
    void TickWhileHidden() { tickWhileHidden_ = true; }

    GameContext& ctx_;

private:
    Node& root_;
    bool created_ = false;
    bool everShown_ = false;
    bool tickWhileHidden_ = false;
};

}  // namespace td
