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

std::string Reason(std::string_view name, int error) {
    std::string why(name);
    why += " (";
    why += std::strerror(error);
    why += ')';
    return why;
}

// Writes a whole file to the kernel (no fsync: the caller syncs); the errno of the failure otherwise.
int WriteWhole(const std::string& path, std::string_view contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = WriteAll(fd, contents) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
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
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(dataDir_, ec)) leftovers.push_back(entry.path());
    for (const fs::path& path : leftovers) {
        const std::string name = path.filename().string();
        std::error_code e;
        if (name.size() > kTempSuffix.size() && name.ends_with(kTempSuffix)) {
            fs::remove(path, e);
        } else if (name.size() > kNewSuffix.size() && name.ends_with(kNewSuffix) && fs::is_directory(path, e)) {
            fs::remove_all(path, e);
        } else if (name.size() > kOldSuffix.size() && name.ends_with(kOldSuffix) && fs::is_directory(path, e)) {
            // A snapshot swap cut short between its two renames: the old folder goes back unless the new one is in.
            fs::path current = path;
            current.replace_filename(name.substr(0, name.size() - kOldSuffix.size()));
            if (fs::exists(current, e))
                fs::remove_all(path, e);
            else
                fs::rename(path, current, e);
        }
    }
}

void FileStore::SyncFolder() {
    int fd = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ++syncs_;
    ::close(fd);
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
    ++syncs_;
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
    SyncFolder();
    return true;
}

bool FileStore::ReplaceAll(const std::vector<FileWrite>& files, std::string& why) {
    std::vector<std::string> temps;
    auto removeTemporaries = [&temps](std::size_t from) {
        for (std::size_t i = from; i < temps.size(); ++i) ::unlink(temps[i].c_str());
    };
    for (const FileWrite& file : files) {
        temps.push_back(PathOf(Folder::Data, file.name) + std::string(kTempSuffix));
        if (int error = WriteWhole(temps.back(), file.contents); error != 0) {
            removeTemporaries(0);
            why = Reason(file.name, error);
            Log::Write("写入失败: " + why);
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temps[i].c_str(), PathOf(Folder::Data, files[i].name).c_str()) != 0) {
            // Nothing is left to undo this with; it needs a folder that changed under us.
            why = Reason(files[i].name, errno) + " after " + std::to_string(i) + " of " + std::to_string(files.size()) +
                  " files were replaced";
            removeTemporaries(i);
            SyncFolder();
            Log::Write("写入失败: " + why);
            return false;
        }
    }
    SyncFolder();
    return true;
}

bool FileStore::Snapshot(std::string_view folder, const std::vector<std::string>& names) {
    const fs::path target = PathOf(Folder::Data, folder);
    const fs::path staging = target.string() + std::string(kNewSuffix);
    const fs::path old = target.string() + std::string(kOldSuffix);
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec)) {
        Log::Write("无法创建备份文件夹: " + staging.string() + " (" + ec.message() + ")");
        return false;
    }
    for (const std::string& name : names) {
        const fs::path from = PathOf(Folder::Data, name);
        if (!fs::is_regular_file(from, ec)) continue;
        // A save file is only ever replaced by renaming a new one over it, so a link keeps this version.
        fs::create_hard_link(from, staging / name, ec);
        if (ec) fs::copy_file(from, staging / name, ec);
        if (ec) {
            Log::Write("无法备份 " + name + " (" + ec.message() + ")");
            fs::remove_all(staging, ec);
            return false;
        }
    }
    fs::remove_all(old, ec);
    if (fs::exists(target, ec)) fs::rename(target, old, ec);
    fs::rename(staging, target, ec);
    if (ec) {
        Log::Write("无法更新备份 " + target.string() + " (" + ec.message() + ")");
        return false;
    }
    fs::remove_all(old, ec);
    return true;
}

bool FileStore::CopyAside(std::string_view name, std::string_view newName) {
    std::optional<std::string> contents = ReadNow(Folder::Data, name);
    if (!contents) return false;
    return Replace(newName, *contents);
}

}  // namespace td
