#include "engine/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"

namespace td {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileStore::FileStore(std::string dataDir, std::string staticDir) :
    dataDir_(std::move(dataDir)), staticDir_(std::move(staticDir)) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) Log::Write("无法创建数据文件夹: " + dataDir_ + " (" + ec.message() + ")");
    RemoveLeftoverTemporaries();
}

void FileStore::RemoveLeftoverTemporaries() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > kTempSuffix.size() && name.ends_with(kTempSuffix)) {
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
        }
    }
}

std::string FileStore::PathOf(Folder folder, std::string_view name) const {
    return (folder == Folder::Data ? dataDir_ : staticDir_) + "/" + std::string(name);
}

void FileStore::RequestRead(Folder folder, std::string name, ReadDone done) {
    pending_.push_back({folder, std::move(name), std::move(done)});
}

void FileStore::CompletePending(Random& random) {
    std::vector<Request> batch;
    batch.swap(pending_);
    switch (order_) {
    case ReadOrder::Shuffled: random.Shuffle(batch); break;
    case ReadOrder::Requested: break;
    case ReadOrder::Reversed: std::reverse(batch.begin(), batch.end()); break;
    }
    for (auto& r : batch) r.done(ReadNow(r.folder, r.name));
}

std::optional<std::string> FileStore::ReadNow(Folder folder, std::string_view name) const {
    std::ifstream in(PathOf(folder, name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FileStore::Exists(Folder folder, std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(folder, name), ec);
}

bool FileStore::Replace(std::string_view name, std::string_view contents) {
    const std::string target = PathOf(Folder::Data, name);
    const std::string temp = target + std::string(kTempSuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Write("写入失败: " + target + " (" + std::strerror(errno) + ")");
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Write("写入失败: " + target + " (" + std::strerror(savedErrno) + ")");
        return false;
    }
    SyncFolder(dataDir_);
    return true;
}

bool FileStore::CopyAside(std::string_view name, std::string_view newName) {
    std::optional<std::string> contents = ReadNow(Folder::Data, name);
    if (!contents) return false;
    return Replace(newName, *contents);
}

}  // namespace td
