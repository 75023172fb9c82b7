#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace td {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Take(const std::string& dataDir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = dataDir + "/" + kFile;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // a folder we cannot write in: the saves will say so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            ::close(fd);
            return true;  // no locks here
        }
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        why = "another game is already running on the save folder " + dataDir;
        if (n > 0) why += " (process " + std::string(pid, static_cast<std::size_t>(n)) + ")";
        why += "; close it first, or give this one another folder with --data-dir";
        return false;
    }
    // Who holds it, for the message of a second game (only that: the lock is what counts).
    const std::string self = std::to_string(::getpid());
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, self.data(), self.size(), 0) > 0;
    (void)noted;
    fd_ = fd;
    return true;
}

}  // namespace td
