#pragma once
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace td {

class Node;

// The look of a held button: its pictures darken while the pointer holds it, and come back as they were when it
// lets go or drags away. Only one widget is held at a time.
class PressedLook {
public:
    // Darkens every picture of `widget` and its subtree (ends any earlier hold first).
    void Press(Node& widget);
    // Restores the pictures of the held widget; nothing when none is held.
    void Release();
    Node* Held() const { return held_; }

    // How much of each colour channel a held picture keeps.
    static constexpr float kShade = 0.72f;

private:
    Node* held_ = nullptr;
    // Each darkened picture's node with its tint before the press and the tint the press gave it.
    struct Saved {
        Node* node;
        Color before;
        Color pressed;
    };
    std::vector<Saved> saved_;
};

}  // namespace td
