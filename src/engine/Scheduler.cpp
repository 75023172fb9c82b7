/*
 * Counts delayed calls and suspended coroutines down by each frame's dt and runs those that reach
 * zero, delayed calls before routines. Run collects the due ids first and looks each one up again,
 * since the code it runs may add or cancel entries. Both kinds draw ids from one counter, so
 * Cancel can take either.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace td {

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

Scheduler::Id Scheduler::Delay(float seconds, std::function<void()> fn, const Node* owner) {
    Id id = nextId_++;
    delays_.push_back({id, seconds, std::move(fn), owner});
    return id;
}

Scheduler::Id Scheduler::Start(Routine routine, const Node* owner) {
    Id id = nextId_++;
    Running r{id, routine.Release(), owner};
    if (!r.handle) return id;
    r.handle.resume();
    // A routine that ends without waiting is destroyed here and never listed, so its id matches
    // nothing later.
    if (r.handle.done()) {
        r.handle.destroy();
    } else {
        routines_.push_back(r);
    }
    return id;
}

void Scheduler::Cancel(Id id) {
    std::erase_if(delays_, [id](const DelayedCall& d) { return d.id == id; });
    // The entry stays with a null handle, which Run skips and finally erases; until then Pending
    // still counts it.
    for (auto& r : routines_)
        if (r.id == id && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

void Scheduler::CancelOwnedBy(const Node& owner) {
    std::erase_if(delays_, [&](const DelayedCall& d) { return d.owner == &owner; });
    for (auto& r : routines_)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
}

void Scheduler::Resume(Running& r) {
    r.handle.resume();
    if (r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::Run(float dt) {
    time_ += dt;
    // Only what was scheduled before this run takes part; new work waits for the next frame.
    due_.clear();
    for (auto& d : delays_) {
        // With dt 0.02, a delay of 0.05 goes to 0.03, 0.01, then -0.01 and runs on the third call.
        d.remaining -= dt;
        if (d.remaining <= 0) due_.push_back(d.id);
    }
    for (std::size_t i = 0; i < due_.size(); ++i) {
        const Id id = due_[i];
        auto it = std::find_if(delays_.begin(), delays_.end(), [id](const DelayedCall& d) { return d.id == id; });
        if (it == delays_.end()) continue;  // cancelled by an earlier call
        // Taken out of the list before the call, because `fn` may itself add or cancel delays and
        // so invalidate `it`.
        std::function<void()> fn = std::move(it->fn);
        delays_.erase(it);
        fn();
    }
    due_.clear();
    for (auto& r : routines_) {
        if (!r.handle) continue;
        r.handle.promise().wait -= dt;
        if (r.handle.promise().wait <= 0) due_.push_back(r.id);
    }
    for (std::size_t w = 0; w < due_.size(); ++w) {
        const Id id = due_[w];
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            if (routines_[i].id != id || !routines_[i].handle) continue;
            // A copy, since a Start inside the routine can reallocate `routines_` and leave a
            // reference dangling.
            Running r = routines_[i];
            Resume(r);
            // `routines_` may have grown while it ran; find the entry again.
            for (auto& entry : routines_)
                if (entry.id == id) entry.handle = r.handle;
            break;
        }
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

}  // namespace td
