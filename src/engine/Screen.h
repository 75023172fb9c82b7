#pragma once
#include "engine/Node.h"

namespace td {

// A screen lives for the whole run and is shown and hidden. Its root node is built once;
// the hooks run when it is created, shown (each time, and before its first frame) and hidden.
class Screen {
public:
    explicit Screen(Node& root) : root_(root) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Node& Root() const { return root_; }
    bool IsShown() const { return root_.ActiveInHierarchy(); }
    void Show();
    void Hide();

    // Once, after the widgets are built.
    virtual void OnCreated() {}
    // Every time the screen is shown.
    virtual void OnShown() {}
    // Once, right after the first OnShown (the screen's own start step).
    virtual void OnFirstShown() {}
    // Every frame while shown.
    virtual void Tick(float dt) { (void)dt; }
    virtual void OnHidden() {}

private:
    Node& root_;
    bool everShown_ = false;
};

}  // namespace td
