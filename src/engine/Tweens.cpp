/*
 * Animates node positions, scales and rotations from one vector of tweens. The calls that create a
 * tween only record its end value; once its delay has run out, Start() reads where the node is,
 * and Advance() writes the eased value each frame through Apply(). Kill and KillTarget only mark
 * tweens dead, and the next Advance() removes them, so Count() includes them until then.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace td {

Tween& Tweens::Add(Tween::Kind kind, Node& node, Vec3 to, float duration) {
    Tween& t = tweens_.emplace_back();
    t.id_ = nextId_++;
    t.kind_ = kind;
    t.target_ = &node;
    t.to_ = to;
    t.duration_ = duration;
    return t;
}

Tween& Tweens::Move(Node& node, Vec2 worldTo, float duration) {
    // Converted once, here: the end point is not worked out again if the node's ancestors move
    // during the tween.
    Vec3 local = node.LocalFromWorld(worldTo);
    return Add(Tween::Kind::Move, node, local, duration);
}
Tween& Tweens::LocalMove(Node& node, Vec3 to, float duration) { return Add(Tween::Kind::Move, node, to, duration); }
Tween& Tweens::LocalMoveX(Node& node, float to, float duration) {
    // Apply() writes only x for this kind, so the zeros never reach the node's y and z.
    return Add(Tween::Kind::LocalMoveX, node, {to, 0, 0}, duration);
}
Tween& Tweens::LocalMoveY(Node& node, float to, float duration) {
    return Add(Tween::Kind::LocalMoveY, node, {0, to, 0}, duration);
}
Tween& Tweens::Scale(Node& node, Vec3 to, float duration) { return Add(Tween::Kind::Scale, node, to, duration); }
Tween& Tweens::ScaleY(Node& node, float to, float duration) {
    return Add(Tween::Kind::ScaleY, node, {0, to, 0}, duration);
}
Tween& Tweens::Rotate(Node& node, float toDegrees, float duration) {
    // The angle travels in the x component, in to_ and from_ alike.
    return Add(Tween::Kind::Rotate, node, {toDegrees, 0, 0}, duration);
}
Tween& Tweens::Shake(Node& node, float duration, float strength) {
    Tween& t = Add(Tween::Kind::Shake, node, {}, duration);
    t.strength_ = strength;
    t.ease_ = Ease::Linear;
    return t;
}

void Tweens::Start(Tween& t) {
    t.started_ = true;
    Node& n = *t.target_;
    switch (t.kind_) {
    case Tween::Kind::Move:
    case Tween::Kind::LocalMoveX:
    case Tween::Kind::LocalMoveY:
    // Read at the start and not at creation, so a delayed tween sets out from wherever the node is
    // by then.
    case Tween::Kind::Shake: t.from_ = n.position; break;
    case Tween::Kind::Scale:
    case Tween::Kind::ScaleY: t.from_ = n.scale; break;
    case Tween::Kind::Rotate: t.from_ = {n.rotation, 0, 0}; break;
    }
    // A shake has no end point of its own; with both ends equal, the swap for a ping-pong keeps
    // its centre.
    if (t.kind_ == Tween::Kind::Shake) t.to_ = t.from_;
}

void Tweens::Apply(Tween& t, float progress) {
    Node& n = *t.target_;
    float e = Evaluate(t.ease_, progress);
    auto lerp = [e](float a, float b) { return a + (b - a) * e; };
    switch (t.kind_) {
    case Tween::Kind::Move:
        n.position = {lerp(t.from_.x, t.to_.x), lerp(t.from_.y, t.to_.y), lerp(t.from_.z, t.to_.z)};
        break;
    case Tween::Kind::LocalMoveX: n.position.x = lerp(t.from_.x, t.to_.x); break;
    case Tween::Kind::LocalMoveY: n.position.y = lerp(t.from_.y, t.to_.y); break;
    case Tween::Kind::Scale:
        n.scale = {lerp(t.from_.x, t.to_.x), lerp(t.from_.y, t.to_.y), lerp(t.from_.z, t.to_.z)};
        break;
    case Tween::Kind::ScaleY: n.scale.y = lerp(t.from_.y, t.to_.y); break;
    case Tween::Kind::Rotate: n.rotation = lerp(t.from_.x, t.to_.x); break;
    case Tween::Kind::Shake: {
        // A fading wobble that needs no random source: it must not disturb the game's draws.
        float fade = 1 - progress;
        // The wobble follows elapsed time and its reach shrinks with progress: at strength 10,
        // halfway through, each axis strays by at most 5.
        float phase = t.elapsed_ * 60;
        n.position.x = t.from_.x + std::sin(phase * 1.7f) * t.strength_ * fade;
        n.position.y = t.from_.y + std::cos(phase * 2.3f) * t.strength_ * fade;
        if (progress >= 1) n.position = t.from_;
        break;
    }
    }
}

void Tweens::Advance(float dt) {
    // Only tweens that exist now advance; completion callbacks may add new ones.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.dead_) continue;
        float step = dt;
        if (!t.started_) {
            t.delay_ -= step;
            if (t.delay_ > 0) continue;
            // Only the time left after the delay counts: a delay of 0.010 with dt 0.016 leaves
            // -0.006, so the tween begins 0.006 s in. Without a delay the step is the whole dt.
            step = -t.delay_;
            Start(t);
        }
        t.elapsed_ += step;
        // A duration of zero or less arrives on the first step and avoids the division.
        float progress = t.duration_ <= 0 ? 1 : std::min(1.0f, t.elapsed_ / t.duration_);
        Apply(t, progress);
        if (progress < 1) continue;
        if (t.pingPong_) {
            // The way back starts on the next frame, as a tween started on arrival would.
            std::swap(t.from_, t.to_);
            // Time past the arrival is dropped. started_ stays set, so Start() does not overwrite
            // the swapped ends and the delay is not waited for again.
            t.elapsed_ = 0;
            continue;
        }
        t.dead_ = true;
        // Moved out because the erase below destroys the tween, and not called here because a
        // callback that starts a tween may reallocate the vector and leave t dangling.
        if (t.onComplete_) completions_.push_back(std::move(t.onComplete_));
    }
    // Also drops tweens killed since the last frame; their callbacks were never collected, so they
    // do not run.
    std::erase_if(tweens_, [](const Tween& t) { return t.dead_; });
    for (auto& fn : completions_) fn();
    completions_.clear();
}

void Tweens::Kill(std::uint64_t id) {
    // Ids count up from 1 and are not reused, so the id of a finished tween matches nothing here.
    for (auto& t : tweens_)
        if (t.id_ == id) t.dead_ = true;
}

void Tweens::KillTarget(const Node& node) {
    for (auto& t : tweens_)
        if (t.target_ == &node) {
            t.dead_ = true;
            // Frees what the callback captured now, without waiting for the next Advance() to
            // remove the tween.
            t.onComplete_ = nullptr;
        }
}

}  // namespace td
