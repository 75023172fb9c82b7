#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace td::test {

// Holds a thread at a point until the test opens it. A wait gives up after a while, so a test whose other side
// never opens fails instead of hanging.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // True when opened, false when it gave up.
    bool Pass(std::chrono::milliseconds patience = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return opened_.wait_for(lock, patience, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace td::test
