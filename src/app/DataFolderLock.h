#pragma once
#include <string>

namespace td {

// One game per data folder: an advisory lock on the (empty) lock file "tiandao.lock" in it, held while the
// process lives. The system releases it when the process ends in any way, so a crash never leaves the folder
// locked. Only this object opens the file: closing any other descriptor of it would drop the lock.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `dataDir` (made when missing). false, with `why` for the player, when another process
    // holds it. Where the platform has no such locks (a browser's file system) it succeeds without one.
    bool Take(const std::string& dataDir, std::string& why);
    bool Held() const { return fd_ >= 0; }

    static constexpr const char* kFile = "tiandao.lock";

private:
    int fd_ = -1;
};

}  // namespace td
