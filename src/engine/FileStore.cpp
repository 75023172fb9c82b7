/*
 * Keeps whole files in a data folder and reads fixed tables from a second one. A write goes to a
 * temporary that is renamed over its target, and a batch first puts its new contents in a journal,
 * from which the next Open finishes a batch cut short. Open therefore has to come before reads
 * that must not see a half-done batch. Commits may run on the writer thread, so the public calls
 * that touch data files wait for it first. The map known_ links one commit to the next, holding
 * the hash of what was last written under a name.
 */
#include "engine/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Journal.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace td {
namespace fs = std::filesystem;

namespace {

// write() may take fewer bytes than offered: of 10 bytes with 4 taken, the loop goes round again
// with the last 6. A call interrupted before it wrote is repeated; on another error errno is left
// for the caller.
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

// Writes pieces one after the other, a batch of them a call.
bool WritePieces(int fd, std::vector<std::string_view> parts) {
    std::size_t next = 0;
    while (next < parts.size()) {
        iovec batch[64];
        int count = 0;
        for (std::size_t i = next; i < parts.size() && count < 64; ++i)
            batch[count++] = {const_cast<char*>(parts[i].data()), parts[i].size()};
        ssize_t n = ::writev(fd, batch, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Steps over what went out; a piece written in part keeps its rest.
        auto left = static_cast<std::size_t>(n);
        while (next < parts.size() && left >= parts[next].size()) left -= parts[next++].size();
        // With pieces of 10 and 20 bytes and 15 written, the first is passed, left falls to 5 and
        // the second keeps its last 15 bytes for the next call.
        if (left > 0) parts[next].remove_prefix(left);
        while (next < parts.size() && parts[next].empty()) ++next;
    }
    return true;
}

// Writes a whole file from pieces and syncs it to the disk; the errno of the failure otherwise.
int WriteSynced(const std::string& path, std::vector<std::string_view> parts) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    // fsync is skipped after a failed write, so errno is still the write's own.
    int error = WritePieces(fd, std::move(parts)) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

FileStore::FileStore(std::string dataDir, std::string staticDir) :
    dataDir_(std::move(dataDir)), staticDir_(std::move(staticDir)) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) Log::Write("无法创建数据文件夹: " + dataDir_ + " (" + ec.message() + ")");
}

// Leftovers go first and the roll-forward second, so the list of present files, taken last, also
// counts a file the journal has just put back. The journal's name joins the list so that its
// temporary is removed too, and is skipped at the end: a folder with nothing but a journal counts
// as having no game files.
std::vector<std::string> FileStore::Open(OwnNames own) {
    Quiet();
    own.files.emplace_back(kJournal);
    RemoveLeftovers(own);
    std::vector<std::string> restored = RollForward(own);
    presentAtOpen_.clear();
    for (const std::string& name : own.files)
        if (name != kJournal && Exists(Folder::Data, name)) presentAtOpen_.push_back(name);
    return restored;
}

bool FileStore::PresentAtOpen(std::string_view name) const {
    return std::find(presentAtOpen_.begin(), presentAtOpen_.end(), name) != presentAtOpen_.end();
}

void FileStore::RemoveLeftovers(const OwnNames& own) {
    std::error_code ec;
    for (const std::string& name : own.files) fs::remove(PathOf(Folder::Data, name + std::string(kTempSuffix)), ec);
    for (const std::string& name : own.folders) {
        const fs::path current = PathOf(Folder::Data, name);
        const fs::path staging = current.string() + std::string(kNewSuffix);
        const fs::path old = current.string() + std::string(kOldSuffix);
        if (fs::is_directory(staging, ec)) fs::remove_all(staging, ec);
        if (!fs::is_directory(old, ec)) continue;
        // A snapshot swap cut short between its two renames: the old folder goes back unless the new one is in.
        if (fs::exists(current, ec))
            fs::remove_all(old, ec);
        else
            fs::rename(old, current, ec);
    }
}

// Gives the names it put back. The list is empty when there is no journal or it does not decode,
// and the files then stay as they are.
std::vector<std::string> FileStore::RollForward(const OwnNames& own) {
    std::vector<std::string> restored;
    const std::optional<std::string> text = ReadNow(Folder::Data, kJournal);
    if (!text) return restored;
    const std::optional<std::vector<Journal::Entry>> files = Journal::Decode(*text);
    if (!files) {
        Log::Write("提交记录不完整, 未使用: " + std::string(kJournal));
        return restored;
    }
    for (const Journal::Entry& file : *files) {
        // Only the game's own names are ever written from it.
        if (std::find(own.files.begin(), own.files.end(), file.name) == own.files.end()) continue;
        // A file the commit did not reach still holds what it held before; one changed since is left alone.
        const std::optional<std::string> now = ReadNow(Folder::Data, file.name);
        // A missing file has no hash, so it is written only if the journal also recorded no file
        // before the commit. If the journal holds old hash 7 and the file hashes to 9, it has
        // changed since and is skipped.
        const std::optional<std::uint64_t> hash = now ? std::optional(Journal::Hash(*now)) : std::nullopt;
        if (now == file.contents || hash != file.before) continue;
        const std::string target = PathOf(Folder::Data, file.name);
        const std::string temp = target + std::string(kTempSuffix);
        // The journal stays, so these need no sync: a crash now finishes the same commit at the next start.
        if (WriteWhole(temp, file.contents) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            ::unlink(temp.c_str());
            Log::Write("无法从提交记录恢复 " + file.name + " (" + std::strerror(errno) + ")");
            continue;
        }
        Log::Write("上次保存未写完, 已从提交记录补全 " + file.name);
        // The next commit can then take this file's hash from known_ and need not read it.
        Remember(file.name, file.contents);
        restored.push_back(file.name);
    }
    return restored;
}

// Leaves hash at 0 for the caller to fill in. The time is joined into one number: 2 s and 5 ns
// give 2000000005.
std::optional<FileStore::Known> FileStore::Identify(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    Known k;
    k.device = static_cast<std::uint64_t>(st.st_dev);
    k.inode = static_cast<std::uint64_t>(st.st_ino);
    k.size = static_cast<std::uint64_t>(st.st_size);
    k.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return k;
}

void FileStore::Remember(const std::string& name, std::string_view contents) {
    Remember(name, Journal::Hash(contents));
}

void FileStore::Remember(const std::string& name, std::uint64_t hash) {
    std::optional<Known> k = Identify(PathOf(Folder::Data, name));
    if (!k) {
        known_.erase(name);
        return;
    }
    k->hash = hash;
    known_[name] = *k;
}

std::optional<std::uint64_t> FileStore::HashNow(const std::string& name) const {
    std::optional<Known> now = Identify(PathOf(Folder::Data, name));
    if (!now) return std::nullopt;
    if (auto it = known_.find(name); it != known_.end()) {
        // Copying the stored hash leaves only device, inode, size and time to decide the
        // comparison. If one differs, the file may have changed, and its text is read and hashed.
        now->hash = it->second.hash;
        if (*now == it->second) return now->hash;
    }
    const std::optional<std::string> text = ReadNow(Folder::Data, name);
    return text ? std::optional(Journal::Hash(*text)) : std::nullopt;
}

std::optional<std::string> FileStore::ReadJournalCopy(std::string_view name) const {
    Quiet();
    if (std::optional<std::string> text = ReadNow(Folder::Data, kJournal)) {
        if (std::optional<std::vector<Journal::Entry>> files = Journal::Decode(*text))
            for (Journal::Entry& file : *files)
                if (file.name == name) return std::move(file.contents);
    }
    return std::nullopt;
}

std::optional<std::string> FileStore::ReadCommitted(std::string_view name) const {
    if (std::optional<std::string> copy = ReadJournalCopy(name)) return copy;
    return ReadNow(Folder::Data, name);
}

void FileStore::EnsureFolder() {
    std::error_code ec;
    if (fs::is_directory(dataDir_, ec)) return;
    fs::create_directories(dataDir_, ec);
    Log::Write(ec ? "数据文件夹不见了, 无法重新创建: " + dataDir_ + " (" + ec.message() + ")"
                  : "数据文件夹不见了, 已重新创建: " + dataDir_);
}

// A rename changes the folder, not the file's contents, so the folder needs its own fsync for the
// new names to outlast a power cut.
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

// Replies run before the queue is looked at, so a read they request completes in this same call.
void FileStore::CompletePending(Random& random) {
    writer_.Deliver();
    if (pending_.empty()) return;
    std::vector<Request> batch;
    // The callbacks may call RequestRead; that adds to the now empty pending_ and not to the batch
    // being walked.
    batch.swap(pending_);
    switch (order_) {
    case ReadOrder::Shuffled: random.Shuffle(batch); break;
    case ReadOrder::Requested: break;
    case ReadOrder::Reversed: std::reverse(batch.begin(), batch.end()); break;
    }
    // Each file is read just before its own callback, so a write made by one callback is seen by
    // the reads after it.
    for (auto& r : batch) r.done(ReadNow(r.folder, r.name));
}

std::optional<std::string> FileStore::ReadNow(Folder folder, std::string_view name) const {
    if (folder == Folder::Data) Quiet();
    std::ifstream in(PathOf(folder, name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt: finding nothing to copy marks text as
    // failed, but does not make in bad.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FileStore::Exists(Folder folder, std::string_view name) const {
    if (folder == Folder::Data) Quiet();
    std::error_code ec;
    return fs::is_regular_file(PathOf(folder, name), ec);
}

bool FileStore::Replace(std::string_view name, std::string_view contents) {
    Quiet();
    EnsureFolder();
    const std::string target = PathOf(Folder::Data, name);
    const std::string temp = target + std::string(kTempSuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Write("写入失败: " + target + " (" + std::strerror(errno) + ")");
        return false;
    }
    // The contents must be on the disk before the rename, or a power cut could leave the target's
    // name on a file with missing data.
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
    Remember(std::string(name), contents);
    return true;
}

bool FileStore::ReplaceAll(const std::vector<FileWrite>& files, std::string& why) {
    Quiet();
    EnsureFolder();
    lastKeptOld_ = true;
    std::vector<std::string> temps;
    const std::string journal = PathOf(Folder::Data, kJournal);
    const std::string journalTemp = journal + std::string(kTempSuffix);
    // Removes what is still listed in temps and the journal's temporary; unlinking one that does
    // not exist does no harm.
    auto fail = [&](std::string reason) {
        for (const std::string& temp : temps) ::unlink(temp.c_str());
        ::unlink(journalTemp.c_str());
        why = std::move(reason);
        Log::Write("写入失败: " + why);
        return false;
    };
    std::vector<Journal::Block> blocks;
    for (const FileWrite& file : files) {
        // Listed before it is written, so a temporary cut off by a full disk is removed as well.
        temps.push_back(PathOf(Folder::Data, file.name) + std::string(kTempSuffix));
        if (int error = WriteWhole(temps.back(), file.contents); error != 0) return fail(Reason(file.name, error));
        // The hash of the old file has to be taken before the renames: RollForward compares it to
        // tell an untouched file from a changed one.
        blocks.push_back({file.name, HashNow(file.name), file.contents});
    }
    // The only data sync: the journal holds every new file, so it alone must be on the disk before the commit.
    Step("journal");
    std::vector<std::uint64_t> hashes;
    const Journal::Pieces journalText = Journal::EncodePieces(blocks, hashes);
    if (int error = WriteSynced(journalTemp, journalText.parts); error != 0)
        return fail(Reason(kJournal, error));
    ++syncs_;
    Step("commit");
    if (::rename(journalTemp.c_str(), journal.c_str()) != 0) return fail(Reason(kJournal, errno));
    for (std::size_t i = 0; i < files.size(); ++i) {
        Step("rename " + files[i].name);
        if (::rename(temps[i].c_str(), PathOf(Folder::Data, files[i].name).c_str()) != 0) {
            // Only a folder that changed under us gets here; the next start finishes the commit from the journal.
            lastKeptOld_ = false;
            // The first i temporaries are already renamed. A failure at i = 2 of 5 unlinks the
            // last 3 and reports "after 2 of 5 files were replaced".
            temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
            return fail(Reason(files[i].name, errno) + " after " + std::to_string(i) + " of " +
                        std::to_string(files.size()) + " files were replaced");
        }
    }
    Step("sync");
    SyncFolder();
    // Must follow the renames, since Remember looks at the file under its final name. The hashes
    // come from encoding the journal, so no text is hashed again here.
    for (std::size_t i = 0; i < files.size(); ++i) Remember(files[i].name, hashes[i]);
    return true;
}

bool FileStore::Snapshot(std::string_view folder, const std::vector<std::string>& names) {
    Quiet();
    const fs::path target = PathOf(Folder::Data, folder);
    const fs::path staging = target.string() + std::string(kNewSuffix);
    const fs::path old = target.string() + std::string(kOldSuffix);
    std::error_code ec;
    // create_directory gives false for a folder that already exists, so the remains of an earlier
    // try must go first.
    fs::remove_all(staging, ec);
    if (!fs::create_directory(staging, ec)) {
        Log::Write("无法创建备份文件夹: " + staging.string() + " (" + ec.message() + ")");
        return false;
    }
    for (const std::string& name : names) {
        std::optional<std::string> contents = ReadNow(Folder::Data, name);
        if (!contents) continue;
        // A copy of its own: a file changed in place later (by the game or anyone) leaves the backup as it is.
        if (int error = WriteWhole((staging / name).string(), *contents); error != 0) {
            Log::Write("无法备份 " + name + " (" + std::strerror(error) + ")");
            fs::remove_all(staging, ec);
            return false;
        }
    }
    fs::remove_all(old, ec);
    // The first snapshot has no target to move away. Between the two renames the previous copy
    // exists only under its .old name, which RemoveLeftovers puts back.
    if (fs::exists(target, ec)) fs::rename(target, old, ec);
    fs::rename(staging, target, ec);
    if (ec) {
        Log::Write("无法更新备份 " + target.string() + " (" + ec.message() + ")");
        return false;
    }
    fs::remove_all(old, ec);
    return true;
}

// Going through Replace gives the copy the same temporary, sync and rename. The source is left as
// it is, and a file already called newName is replaced.
bool FileStore::CopyAside(std::string_view name, std::string_view newName) {
    std::optional<std::string> contents = ReadNow(Folder::Data, name);
    if (!contents) return false;
    return Replace(newName, *contents);
}

}  // namespace td
