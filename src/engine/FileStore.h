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
    std::size_t PendingReads() const { return pending_.size(); }
    void SetReadOrder(ReadOrder order) { order_ = order; }

    // Synchronous read, for the small settings file read at start.
    std::optional<std::string> ReadNow(Folder folder, std::string_view name) const;
    // Replaces a file of the data folder: temporary file, flush, fsync, rename over the old file, fsync the folder.
    // On failure the old file stays whole, the temporary file is removed, the failure is logged and false returned.
    virtual bool Replace(std::string_view name, std::string_view contents);
    // Copies a data file to a new name (keeps a damaged save before anything overwrites it).
    bool CopyAside(std::string_view name, std::string_view newName);
    bool Exists(Folder folder, std::string_view name) const;

    std::string PathOf(Folder folder, std::string_view name) const;
    const std::string& DataDir() const { return dataDir_; }
    const std::string& StaticDir() const { return staticDir_; }

    // Suffix of temporary files; leftovers from a crash are removed when the store opens.
    static constexpr std::string_view kTempSuffix = ".tmp";

private:
    struct Request {
        Folder folder;
        std::string name;
        ReadDone done;
    };
    void RemoveLeftoverTemporaries();

    std::string dataDir_;
    std::string staticDir_;
    std::vector<Request> pending_;
    ReadOrder order_ = ReadOrder::Shuffled;
};

}  // namespace td
