/*
 * Turns pointer input into a smoothly moving view by sliding the content node the opposite way.
 * The pointer handlers only record a position and flags; Tick uses them once a frame, moving the
 * target during a permitted drag and then easing the position towards it. Apply writes the result
 * to the content, the parallax layers and the travel ranges.
 */
#include "effects/CameraMover.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace td {

CameraMover& CameraMover::Attach(Node& content, Vec3 start, bool& followMove) {
    CameraMover& camera = content.Add<CameraMover>(start, followMove);
    // The depth replaces the start's z. The target must equal the position, or the first Tick
    // would ease away from the start.
    camera.position_.z = kDepth;
    camera.targetPos = camera.position_;
    camera.Apply();
    return camera;
}

void CameraMover::PointerDown(Vec2 point) {
    pointer_ = point;
    held_ = true;
    downThisFrame_ = true;
}

void CameraMover::PointerMoved(Vec2 point) {
    if (held_) pointer_ = point;
}

void CameraMover::PointerUp(Vec2 point) {
    pointer_ = point;
    held_ = false;
    upThisFrame_ = true;
}

void CameraMover::WatchPointer(Scene& scene) {
    scene.ObservePointer([this](InputKind kind, Vec2 point) {
        switch (kind) {
        case InputKind::PointerDown: PointerDown(point); break;
        case InputKind::PointerMove: PointerMoved(point); break;
        case InputKind::PointerUp: PointerUp(point); break;
        case InputKind::Key: break;
        }
    });
}

void CameraMover::AddParallax(Node& layer, float factor) {
    parallax_.emplace_back(&layer, factor);
    AddTraveller(layer, factor);
}

void CameraMover::AddTraveller(Node& node, float factor) {
    travellers_.emplace_back(&node, factor);
    Apply();
}

Vec3 CameraMover::WorldPointUnderPointer() const {
    const Node* parent = GetNode().Parent();
    const Vec2 origin = parent ? parent->WorldCenter() : Vec2{kLayoutWidth / 2, kLayoutHeight / 2};
    // The parent's centre is where the looked-at point appears. With the origin at x 360, the
    // pointer at 400 and the camera at 100, the map point is 140.
    return {pointer_.x - origin.x + position_.x, pointer_.y - origin.y + position_.y, 0};
}

Vec2 CameraMover::ViewMargin() const {
    const Scene* scene = GetNode().GetScene();
    if (!scene) return {};
    const Vec2 view = scene->ViewSize();
    return {std::max(0.0f, view.x - kLayoutWidth) / 2, std::max(0.0f, view.y - kLayoutHeight) / 2};
}

std::pair<Vec2, Vec2> CameraMover::Bounds() const {
    const Vec2 m = ViewMargin();
    // A margin wider than half the range would cross the limits and break the clamp, so both stop
    // at the middle. For -100 to 100, a margin of 30 gives -70 to 70, and 150 gives 0 to 0.
    const auto lowest = [](float lo, float hi, float margin) { return std::min(lo + margin, (lo + hi) / 2); };
    const auto highest = [](float lo, float hi, float margin) { return std::max(hi - margin, (lo + hi) / 2); };
    return {{lowest(xMin, xMax, m.x), lowest(yMin, yMax, m.y)}, {highest(xMin, xMax, m.x), highest(yMin, yMax, m.y)}};
}

void CameraMover::MoveCamera(float dt) {
    Point = WorldPointUnderPointer();
    const auto [lo, hi] = Bounds();
    // Pulling the finger right puts Point right of hitPoint, so the target goes left and the map
    // follows the finger. The pull fades as the grabbed point arrives under the pointer.
    targetPos.x = std::clamp(targetPos.x + (hitPoint.x - Point.x) * MoveSpeed * dt, lo.x, hi.x);
    targetPos.y = std::clamp(targetPos.y + (hitPoint.y - Point.y) * MoveSpeed * dt, lo.y, hi.y);
    targetPos.z += (hitPoint.z - Point.z) * MoveSpeed * dt;
}

void CameraMover::Tick(float dt) {
    if (downThisFrame_) {
        hitPoint = WorldPointUnderPointer();
        // Drops whatever easing the last drag left over, so a press stops the map.
        targetPos = position_;
    }
    if (held_ && followMove) MoveCamera(dt);
    if (upThisFrame_) followMove = false;
    downThisFrame_ = upThisFrame_ = false;

    // At speed 10, a frame of 0.016 s covers 0.16 of the gap; from 0.1 s on it covers the whole
    // gap and no more.
    const float t = std::clamp(MoveSpeed * dt, 0.0f, 1.0f);
    position_.x += (targetPos.x - position_.x) * t;
    position_.y += (targetPos.y - position_.y) * t;
    position_.z = kDepth;
    Apply();
}

void CameraMover::Apply() {
    Node& content = GetNode();
    content.position.x = -position_.x;
    content.position.y = -position_.y;
    for (auto& [layer, factor] : parallax_) {
        // This undoes part of the content's move: at position 100 and factor 0.25, -100 from the
        // content plus 75 here leaves -25.
        layer->position.x = position_.x * (1 - factor);
        layer->position.y = position_.y * (1 - factor);
    }
    // The camera eases from where it is towards a target within its bounds; a node moves on screen by -factor
    // times the camera's move.
    auto [lo, hi] = Bounds();
    // Widened to hold the present position, so the range includes standing still. At 20 within
    // -100 to 100 with factor 1, the node may move from -80 to 120.
    lo = {std::min(lo.x, position_.x), std::min(lo.y, position_.y)};
    hi = {std::max(hi.x, position_.x), std::max(hi.y, position_.y)};
    for (auto& [node, factor] : travellers_)
        node->travel = Rect{factor * (position_.x - hi.x), factor * (position_.y - hi.y), factor * (hi.x - lo.x), factor * (hi.y - lo.y)};
}

}  // namespace td
