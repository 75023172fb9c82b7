#pragma once
#include <utility>
#include <vector>

#include "engine/FrameComponent.h"
#include "engine/Geometry.h"

namespace td {

class Node;
class Scene;

// The camera over the world map. It follows drags that start on the map, smoothly, and its target stays inside
// [xMin, xMax] x [yMin, yMax], bounds for a 720 x 1280 view (a larger view narrows them by half its excess, so the
// map's edge stays off the screen). The map has no real camera: it sits on the node that holds everything on the map, and
// looking at point c of the map puts that content at -c, so it slides under the screen while the screens stay put.
class CameraMover final : public FrameComponent {
public:
    // `followMove` is the drag permission: set by a press on the map, cleared by the camera when the press ends.
    CameraMover(Vec3 start, bool& drag) : followMove(drag), position_(start) {}
    // Puts the camera on `content`, looking at `start`.
    static CameraMover& Attach(Node& content, Vec3 start, bool& followMove);
    void Tick(float dt) override;

    // Pointer input: every press, move and release anywhere on the screen.
    void PointerDown(Vec2 point);
    void PointerMoved(Vec2 point);
    void PointerUp(Vec2 point);
    // Follows the scene's pointer, so every press resets the target and drags follow the finger exactly.
    void WatchPointer(Scene& scene);
    // A layer of the map that drifts at `factor` of the map's speed (distant stars), for depth.
    void AddParallax(Node& layer, float factor);
    // A node that moves on screen at `factor` of the map's speed (1: with the map) is told how far it may yet move
    // (Node::travel), wherever the camera is. A parallax layer is told too.
    void AddTraveller(Node& node, float factor);

    // Drags the target by the distance between the press point and the point now under the pointer.
    void MoveCamera(float dt);
    Vec3 Position() const { return position_; }

    bool& followMove;
    Vec3 hitPoint{};
    Vec3 Point{};
    Vec3 targetPos{};
    float MoveSpeed = 10;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    static constexpr float kDepth = -190;

private:
    // The map point under the pointer, given where the camera looks now.
    Vec3 WorldPointUnderPointer() const;
    // Half of what the scene's view adds to the layout, on each axis.
    Vec2 ViewMargin() const;
    // The camera's target stays within [lo, hi] on each axis; where it is now may lie outside.
    std::pair<Vec2, Vec2> Bounds() const;
    void Apply();

    Vec3 position_{};
    Vec2 pointer_{};
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    std::vector<std::pair<Node*, float>> parallax_;
    std::vector<std::pair<Node*, float>> travellers_;
};

}  // namespace td
