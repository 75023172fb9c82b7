/*
 * Exports or imports a whole save as a one-shot run and returns the process exit code. Export
 * reads the data folder without locking it. Import goes from the harmless to the harmful: read and
 * check the archive, take the folder lock, settle the store, and only then replace the save.
 */
#include "app/SaveTransfer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DataFolderLock.h"
#include "engine/FileStore.h"
#include "state/SaveArchive.h"
#include "state/SaveBackups.h"

namespace td {
namespace {

// Returns the code it was given, so a caller can report and leave in one statement.
int Fail(const std::string& what, int code) {
    std::fprintf(stderr, "tiandao: %s\n", what.c_str());
    return code;
}

}  // namespace

// Expects one of the two paths to be set: without an export path it goes on to the import.
int SaveTransfer::Run(const Options& options, const std::string& dataDir) {
    if (dataDir.empty()) return Fail("cannot find the folder of the save files: pass --data-dir DIR", 1);
    std::string error;
    if (!options.exportSave.empty()) {
        std::error_code ec;
        // A running game may hold the folder: the export reads its last commit, which is whole at any instant.
        if (!std::filesystem::is_directory(dataDir, ec)) return Fail("there is no save in " + dataDir, 1);
        FileStore files(dataDir, options.staticDir);
        if (!SaveArchive::Export(files, options.exportSave, error)) return Fail(error, 1);
        std::printf("saved the game of %s into %s\n", dataDir.c_str(), options.exportSave.c_str());
        return 0;
    }
    // Binary mode keeps the bytes as they are on platforms that translate line ends, so the check
    // sees exactly what the file holds.
    std::ifstream in(options.importSave, std::ios::binary);
    if (!in) return Fail("cannot read " + options.importSave, 2);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<std::vector<FileWrite>> archive = SaveArchive::Check(text.str(), error);
    if (!archive) return Fail(options.importSave + " was refused, nothing was changed: " + error, 2);
    // Never under a running game, which would write its own save over the imported one.
    DataFolderLock lock;
    // The lock is declared before the store, so it is destroyed after it and covers the store's
    // whole life.
    if (!lock.Take(dataDir, error)) return Fail(options.importSave + " was not imported, nothing was changed: " + error, 1);
    FileStore files(dataDir, options.staticDir);
    // Must come before the replacement: opening clears the leftovers of a crash and finishes a
    // commit cut short, so the import starts from a settled folder.
    files.Open(SaveBackups::Own());
    if (!SaveArchive::Replace(files, *archive, error)) return Fail(error, 1);
    std::printf("the save in %s is now the one of %s (the old one is in %s/backup-import)\n", dataDir.c_str(),
                options.importSave.c_str(), dataDir.c_str());
    return 0;
}

}  // namespace td
