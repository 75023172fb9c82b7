#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class Random;

enum class Folder {
    Data,    // the private writable data folder (save files, settings)
    Static,  // the read-only tables shipped with the game
};

// One file of a batch written by FileStore::ReplaceAll.
struct FileWrite {
    std::string name;
    std::string contents;
};

// The order in which the reads of one frame complete.
enum class ReadOrder { Shuffled, Requested, Reversed };

// Whole-file storage. Reads are asynchronous: a read requested now completes when the game next
// calls CompletePending (at the start of a frame), in no fixed order. Writes replace a file whole and atomically.
class FileStore {
public:
    using ReadDone = std::function<void(std::optional<std::string> contents)>;

    FileStore(std::string dataDir, std::string staticDir);
    virtual ~FileStore() = default;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Asks for a whole file; `done` gets its contents, or nullopt when it is missing or unreadable.
    void RequestRead(Folder folder, std::string name, ReadDone done);
    // Completes every read requested before this call; reads requested by the callbacks wait for the next call.
    void CompletePending(Random& random);
    void SetReadOrder(ReadOrder order) { order_ = order; }
    // Forgets the reads not yet completed (their askers are gone).
    void DropPending() { pending_.clear(); }

    // Synchronous read, for the small settings file read at start.
    std::optional<std::string> ReadNow(Folder folder, std::string_view name) const;
    // Replaces a file of the data folder: temporary file, flush, fsync, rename over the old file, fsync the folder.
    // On failure the old file stays whole, the temporary file is removed, the failure is logged and false returned.
    virtual bool Replace(std::string_view name, std::string_view contents);
    // Replaces several files of the data folder as one: every temporary file is written whole first, and only
    // when all of them are written are they renamed over the old files; then the folder is synced once. When a
    // temporary cannot be written (disk full, read-only folder) every old file stays as it was, every temporary
    // is removed, `why` says what failed and false is returned.
    virtual bool ReplaceAll(const std::vector<FileWrite>& files, std::string& why);
    // Makes the folder `folder` of the data folder hold the data files `names` as they are now (hard links where
    // the platform has them, copies otherwise; missing files are left out). It is built aside and swapped in
    // whole, so a crash leaves either the old folder or the new one.
    bool Snapshot(std::string_view folder, const std::vector<std::string>& names);
    // fsync calls made so far (files and folders), for the save-all's budget of one.
    std::size_t SyncCount() const { return syncs_; }

    // Copies a data file to a new name (keeps a damaged save before anything overwrites it).
    bool CopyAside(std::string_view name, std::string_view newName);
    bool Exists(Folder folder, std::string_view name) const;

    std::string PathOf(Folder folder, std::string_view name) const;
    const std::string& DataDir() const { return dataDir_; }
    const std::string& StaticDir() const { return staticDir_; }

    // Suffix of temporary files; leftovers from a crash are removed when the store opens.
    static constexpr std::string_view kTempSuffix = ".tmp";
    // Suffixes of a snapshot folder being built and of the one it replaces; leftovers are tidied when the store opens.
    static constexpr std::string_view kNewSuffix = ".new";
    static constexpr std::string_view kOldSuffix = ".old";

private:
    struct Request {
        Folder folder;
        std::string name;
        ReadDone done;
    };
    void RemoveLeftoverTemporaries();
    void SyncFolder();

    std::string dataDir_;
    std::string staticDir_;
    std::vector<Request> pending_;
    ReadOrder order_ = ReadOrder::Shuffled;
    std::size_t syncs_ = 0;
};

}  // namespace td
