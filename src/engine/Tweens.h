#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Geometry.h"

namespace td {

class Node;

// One running tween. The setters chain: tweens.Scale(node, {1,1,1}, 0.3f).SetEase(Ease::OutBack).
class Tween {
public:
    enum class Kind { Move, LocalMoveX, LocalMoveY, Scale, ScaleY, Rotate, Shake };

    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    // Plays back to where it started when it arrives, then forward again, forever: the same tween, with the same
    // ease and duration each way (a pulse). It never completes; it ends when it is killed or its node goes.
    Tween& PingPong() { pingPong_ = true; return *this; }
    std::uint64_t Id() const { return id_; }

private:
    friend class Tweens;
    std::uint64_t id_ = 0;
    Kind kind_ = Kind::Move;
    Node* target_ = nullptr;
    Vec3 from_{};
    Vec3 to_{};
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    bool dead_ = false;
    bool pingPong_ = false;
    float strength_ = 0;  // shake
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

// Tweens of node transforms, advanced once per frame. A tween dies with its node. The running tweens sit in one
// vector, so starting a tween allocates nothing once the vector has grown to the most tweens that ran at once.
// A reference to a tween is good until the next tween is started (enough to chain its setters).
class Tweens {
public:
    // Moves the node's centre to a world point.
    Tween& Move(Node& node, Vec2 worldTo, float duration);
    Tween& LocalMove(Node& node, Vec3 to, float duration);
    Tween& LocalMoveX(Node& node, float to, float duration);
    Tween& LocalMoveY(Node& node, float to, float duration);
    Tween& Scale(Node& node, Vec3 to, float duration);
    Tween& ScaleY(Node& node, float to, float duration);
    Tween& Rotate(Node& node, float toDegrees, float duration);
    // Shakes the local position around where it is, then puts it back.
    Tween& Shake(Node& node, float duration, float strength);

    void Advance(float dt);
    void Kill(std::uint64_t id);
    void KillTarget(const Node& node);
    std::size_t Count() const { return tweens_.size(); }

private:
    Tween& Add(Tween::Kind kind, Node& node, Vec3 to, float duration);
    void Start(Tween& t);
    void Apply(Tween& t, float progress);

    std::uint64_t nextId_ = 1;
    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> completions_;  // of the frame being advanced
};

}  // namespace td
