#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SaveWriter.h"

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

// The names a game writes in its data folder: the store touches nothing else there (a foreign notes.tmp or
// photos.old/ is left alone).
struct OwnNames {
    std::vector<std::string> files;    // its files; "<file>.tmp" is the temporary of each
    std::vector<std::string> folders;  // its snapshot folders; "<folder>.new" and "<folder>.old" while one is swapped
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

    // Gives the commits posted with Post a thread of their own (desktop), so the frame that saves does not wait for
    // the disk. Without it (tests, the browser) posted work runs at once.
    void StartWriter() { writer_.Start(); }
    // Runs `work` on the writer after everything posted before it, and `reply` on the game thread afterwards: at
    // a later CompletePending or Settle (at once when there is no writer thread). `work` may use this store.
    void Post(SaveWriter::Work work, SaveWriter::Work reply) { writer_.Post(std::move(work), std::move(reply)); }
    // Waits until everything posted is on the disk and runs the replies. Every other call that reads or writes the
    // data folder waits too (without running replies), so nothing reads or writes around a commit in flight.
    void Settle() {
        writer_.Wait();
        writer_.Deliver();
    }
    // Whether posted work is still queued or being written.
    bool Writing() const { return writer_.Busy(); }

    // Asks for a whole file; `done` gets its contents, or nullopt when it is missing or unreadable.
    void RequestRead(Folder folder, std::string name, ReadDone done);
    // Completes every read requested before this call; reads requested by the callbacks wait for the next call.
    // First runs the replies of the posted work that is done.
    void CompletePending(Random& random);
    void SetReadOrder(ReadOrder order) { order_ = order; }
    // Forgets the reads not yet completed (their askers are gone).
    void DropPending() { pending_.clear(); }

    // Synchronous read, for the small settings file read at start.
    std::optional<std::string> ReadNow(Folder folder, std::string_view name) const;
    // Replaces a file of the data folder: temporary file, flush, fsync, rename over the old file, fsync the folder.
    // On failure the old file stays whole, the temporary file is removed, the failure is logged and false returned.
    virtual bool Replace(std::string_view name, std::string_view contents);
    // Replaces several files of the data folder as one commit, with two syncs:
    //  1. every temporary file is written (not synced), then the journal: every new file in one file, synced;
    //  2. the journal is renamed into place: from here on the new save is the one the next start finds;
    //  3. the temporaries are renamed over the old files, and the folder is synced.
    // A kill or power cut before 2 leaves the old save, after it the next Open finishes the commit from the
    // journal, so a start never sees files of two saves. When a temporary or the journal cannot be written (disk
    // full, read-only folder) nothing is replaced, every temporary is removed, `why` says what failed and false
    // is returned; LastCommitKeptOld() then says whether the old save stands or the commit waits for the next
    // start. A data folder that has gone is made again first.
    virtual bool ReplaceAll(const std::vector<FileWrite>& files, std::string& why);
    // After a failed ReplaceAll: true when nothing was replaced, false when the journal was already in.
    bool LastCommitKeptOld() const {
        Quiet();
        return lastKeptOld_;
    }
    // Makes the folder `folder` of the data folder hold copies of the data files `names` as they are now
    // (missing files are left out): copies, never links, so a later write of a file cannot reach its copy. It is
    // built aside and swapped in whole, so a crash leaves either the old folder or the new one.
    bool Snapshot(std::string_view folder, const std::vector<std::string>& names);
    // fsync calls made so far (files and folders), for the save-all's budget of two.
    std::size_t SyncCount() const {
        Quiet();
        return syncs_;
    }

    // Opens the data folder for a game that writes `own`: removes the temporaries and half-swapped snapshot
    // folders a crash left of those names (and nothing else), then finishes a commit cut short: every file that
    // still holds what it held before the last commit is put back from the journal (a file changed since by
    // anyone else is left alone). Returns the files put back.
    std::vector<std::string> Open(OwnNames own);
    // Whether a file of the game was in the data folder when Open ran (after a commit was finished).
    bool PresentAtOpen(std::string_view name) const;
    // Whether any file of the game was: a folder with none is a first run.
    bool AnyPresentAtOpen() const { return !presentAtOpen_.empty(); }
    // The file as the last commit wrote it (the journal's copy), else as it is in the data folder.
    std::optional<std::string> ReadCommitted(std::string_view name) const;
    // Only the journal's copy; nullopt when the last commit did not write the file.
    std::optional<std::string> ReadJournalCopy(std::string_view name) const;

    // Called at each step of a commit with its name ("journal", "commit", "rename AllDate.json", "sync"), just
    // before the step: the tests stop the process there to see what a kill at that instant leaves.
    std::function<void(std::string_view step)> beforeCommitStep;

    // Copies a data file to a new name (keeps a damaged save before anything overwrites it).
    bool CopyAside(std::string_view name, std::string_view newName);
    bool Exists(Folder folder, std::string_view name) const;

    std::string PathOf(Folder folder, std::string_view name) const;
    const std::string& DataDir() const { return dataDir_; }
    const std::string& StaticDir() const { return staticDir_; }

    // Suffix of temporary files; leftovers of the game's own names are removed by Open.
    static constexpr std::string_view kTempSuffix = ".tmp";
    // Suffixes of a snapshot folder being built and of the one it replaces; leftovers are tidied by Open.
    static constexpr std::string_view kNewSuffix = ".new";
    static constexpr std::string_view kOldSuffix = ".old";
    // The commit record of the last ReplaceAll: every file it wrote, whole, with a checksum.
    static constexpr std::string_view kJournal = "save.journal";

private:
    struct Request {
        Folder folder;
        std::string name;
        ReadDone done;
    };
    void RemoveLeftovers(const OwnNames& own);
    std::vector<std::string> RollForward(const OwnNames& own);
    void SyncFolder();
    void EnsureFolder();
    // Waits out the posted work (from the writer itself, returns at once).
    void Quiet() const { writer_.Wait(); }
    void Step(std::string_view step) const {
        if (beforeCommitStep) beforeCommitStep(step);
    }

    std::string dataDir_;
    std::string staticDir_;
    std::vector<Request> pending_;
    ReadOrder order_ = ReadOrder::Shuffled;
    // What this store last wrote under a name: the file's identity then, and the hash of its text, so a commit
    // knows what it replaces without reading the file again (a file changed since has another identity).
    struct Known {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0;
        std::uint64_t hash = 0;
        bool operator==(const Known&) const = default;
    };
    static std::optional<Known> Identify(const std::string& path);
    void Remember(const std::string& name, std::string_view contents);
    void Remember(const std::string& name, std::uint64_t contentsHash);
    std::optional<std::uint64_t> HashNow(const std::string& name) const;
    std::map<std::string, Known, std::less<>> known_;

    std::size_t syncs_ = 0;
    bool lastKeptOld_ = true;
    std::vector<std::string> presentAtOpen_;
    // Last: its thread finishes the posted work before anything it uses goes.
    mutable SaveWriter writer_;
};

}  // namespace td
