/*
 * Widens the tap area of small buttons and toggles, and lists those that a tap at their own centre
 * would reach.
 */
#include "engine/TouchArea.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace td {
namespace {

bool Tappable(const Node& node) { return node.Get<Button>() || node.Get<Toggle>(); }

// One axis of the grown area: its start and length, given the picture's start and length and the shift.
void GrowAxis(float& start, float& length, float shift) {
    // A side that is long enough stays as it is, and its shift is ignored.
    if (length >= kMinTouchSide) return;
    const float spare = (kMinTouchSide - length) / 2;
    // A side of 60 has 18 to spare at each end. A shift of 30 is clamped to 18, so the start stays
    // put and all the growth goes to the far end.
    start += std::clamp(shift, -spare, spare) - spare;
    length = kMinTouchSide;
}

bool Reaches(const Node* hit, const Node& node) {
    // Climbs from the hit node, so a hit on a child of the button counts as a hit on the button.
    for (const Node* n = hit; n; n = n->Parent())
        if (n == &node) return true;
    return false;
}

}  // namespace

Rect TouchRect(const Node& node) {
    Rect r = node.WorldRect();
    if (!Tappable(node)) return r;
    GrowAxis(r.x, r.w, node.touchShift.x);
    GrowAxis(r.y, r.h, node.touchShift.y);
    return r;
}

std::vector<TouchArea> ReachableTouchAreas(Scene& scene) {
    std::vector<TouchArea> areas;
    scene.VisitVisible([&](Node& node) {
        if (Tappable(node)) areas.push_back({&node, TouchRect(node)});
    });
    std::erase_if(areas, [&](const TouchArea& a) {
        // Tests the centre of the picture, not of the grown and shifted area.
        return !Reaches(scene.HitTest(a.node->WorldRect().Center()), *a.node);
    });
    return areas;
}

}  // namespace td
