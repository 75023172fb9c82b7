#pragma once
#include "engine/Geometry.h"

namespace td {

enum class InputKind { PointerDown, PointerMove, PointerUp, Key };

// One input event in layout coordinates; the front end converts mouse and touch into these.
struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    Vec2 point{};
    int key = 0;  // for keys: the lower-case character ('o') or a key code above 127
};

// The key that backs out of the top-most screen: Escape, and what the front end makes of a phone's back button.
inline constexpr int kKeyBack = 27;

}  // namespace td
