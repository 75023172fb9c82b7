#include "app/DataFolderLock.h"

#include <fcntl.h>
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
    // A record lock on the whole file: the system drops it when the process ends, and tells who holds it.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) == 0) {
        fd_ = fd;
        return true;
    }
    const int error = errno;
    if (error != EACCES && error != EAGAIN) {
        ::close(fd);
        return true;  // no locks here
    }
    const bool known = ::fcntl(fd, F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
    ::close(fd);
    why = "another game is already running on the save folder " + dataDir;
    if (known) why += " (process " + std::to_string(whole.l_pid) + ")";
    why += "; close it first, or give this one another folder with --data-dir";
    return false;
}

}  // namespace td
