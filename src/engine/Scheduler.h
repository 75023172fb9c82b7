#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Routine.h"

namespace td {

class Node;

// Delayed calls and routines, run once per frame. Each may have an owner node: when that node is
// destroyed, what it owns is cancelled, so no callback ever reaches a destroyed node.
class Scheduler {
public:
    using Id = std::uint64_t;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `fn` on the first frame on which `seconds` of game time have passed.
    Id Delay(float seconds, std::function<void()> fn, const Node* owner = nullptr);
    // Starts a routine: it runs now up to its first wait, then resumes from the scheduler.
    Id Start(Routine routine, const Node* owner = nullptr);
    void Cancel(Id id);
    void CancelOwnedBy(const Node& owner);

    // Advances game time by dt and runs what is due.
    void Run(float dt);
    float Time() const { return time_; }
    std::size_t Pending() const { return delays_.size() + routines_.size(); }

private:
    struct DelayedCall {
        Id id;
        float remaining;
        std::function<void()> fn;
        const Node* owner;
    };
    struct Running {
        Id id;
        Routine::Handle handle;
        const Node* owner;
    };
    void Resume(Running& r);

    Id nextId_ = 1;
    float time_ = 0;
    std::vector<DelayedCall> delays_;
    std::vector<Running> routines_;
    std::vector<Id> due_;  // kept between frames, so a run allocates nothing
};

}  // namespace td
