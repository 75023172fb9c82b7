#pragma once
#include <vector>

#include "engine/Geometry.h"

namespace td {

class Node;
class Scene;

// A fingertip at the layout's scale: 96 layout units are 48 CSS px on a phone 360 CSS px wide, the usual least
// size of a touch target.
inline constexpr float kMinTouchSide = 96;

// Where a node takes taps, in layout units. A button or toggle smaller than a fingertip answers in a larger area
// around its picture, at least kMinTouchSide on each side, centred on the picture and moved by its `touchShift`
// (where a neighbour is close on one side); the area always covers the whole picture. Any other node: its rect.
Rect TouchRect(const Node& node);

// A button or toggle a player can tap now: shown, and the top-most widget at its own centre.
struct TouchArea {
    Node* node;
    Rect rect;  // TouchRect(*node)
};
// Every reachable button and toggle of the scene, in drawing order.
std::vector<TouchArea> ReachableTouchAreas(Scene& scene);

}  // namespace td
