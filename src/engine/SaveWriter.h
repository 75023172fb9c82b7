#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace td {

// Runs file work off the game thread, one job at a time in the order posted, and hands each job's reply back to
// the game thread. Without a thread (before Start, or in the browser, which has none here) a job and its reply
// run at once inside Post, so the game behaves the same either way, only slower.
class SaveWriter {
public:
    using Work = std::function<void()>;
    SaveWriter() = default;
    // Finishes every job posted (their replies are dropped: their askers are going), then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Starts the thread; a no-op where the platform has none, or when it runs already.
    void Start();
    bool Threaded() const { return thread_.joinable(); }

    // Queues `work` after every job posted before; `reply` runs later on the game thread, in Deliver or Wait.
    void Post(Work work, Work reply);
    // Runs the replies of the jobs done so far (game thread). Cheap when there are none.
    void Deliver();
    // Blocks until every job posted so far is done (their replies wait for Deliver). Called by a job itself it
    // returns at once: everything posted before that job is done already.
    void Wait() const;
    // Whether a job is queued or running.
    bool Busy() const;

private:
    void Run();
    bool OnWriter() const { return Threaded() && std::this_thread::get_id() == thread_.get_id(); }

    struct Job {
        Work work;
        Work reply;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the writer should stop
    mutable std::condition_variable idle_;  // a job finished
    std::deque<Job> queue_;
    std::vector<Work> replies_;
    bool running_ = false;  // the writer is inside a job
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace td
