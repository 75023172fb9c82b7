#include "engine/SaveWriter.h"

#include <utility>

namespace td {

SaveWriter::~SaveWriter() {
    if (!Threaded()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Start() {
#ifndef __EMSCRIPTEN__
    if (Threaded()) return;
    thread_ = std::thread([this] { Run(); });
#endif
}

void SaveWriter::Post(Work work, Work reply) {
    if (!Threaded()) {
        if (work) work();
        if (reply) reply();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(work), std::move(reply)});
    }
    wake_.notify_one();
}

void SaveWriter::Deliver() {
    std::vector<Work> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (replies_.empty()) return;
        ready.swap(replies_);
    }
    for (Work& reply : ready) reply();
}

void SaveWriter::Wait() const {
    if (!Threaded() || OnWriter()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

bool SaveWriter::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || running_;
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Stopping still finishes the queue: a save posted before the end reaches the disk.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            if (job.work) job.work();
        } catch (...) {
            // Out of memory in the middle of a write: the reply still comes, with the job's result unset.
        }
        job.work = nullptr;  // what it held (a whole save) is freed outside the lock
        lock.lock();
        running_ = false;
        if (job.reply && !stop_) replies_.push_back(std::move(job.reply));
        idle_.notify_all();
    }
}

}  // namespace td
