/*
 * Drives a screen's hooks from its root node's active flag and two one-time flags, so a repeated
 * call runs no hook again.
 */
#include "engine/Screen.h"

namespace td {
namespace {

Node& BuildRoot(Node& parent, const std::string& name, Vec2 size, Vec2 position) {
    Node& root = parent.AddChild(name);
    root.position = {position.x, position.y, 0};
    root.size = size;
    root.anchor = AnchorForSize(size);
    root.SetActive(false);
    return root;
}

}  // namespace

Screen::Screen(GameContext& ctx, Node& parent, const std::string& name, Vec2 size, Vec2 position) :
    ctx_(ctx), root_(BuildRoot(parent, name, size, position)) {}

void Screen::Create() {
    if (created_) return;
    // Set before the hook runs, so a Create() call from inside OnCreated returns at once.
    created_ = true;
    OnCreated();
}

void Screen::Show() {
    // Read before SetActive changes it, because the hooks below depend on the old state.
    const bool wasActive = root_.ActiveSelf();
    root_.SetActive(true);
    if (!wasActive) {
        PlayOpening();
        OnShown();
    }
    if (!everShown_) {
        everShown_ = true;
        OnFirstShown();
    }
}

void Screen::Hide() {
    if (!root_.ActiveSelf()) return;
    root_.SetActive(false);
    OnHidden();
}

}  // namespace td
