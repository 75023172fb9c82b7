/*
 * Packs all files of a save into one JSON text and brings such a text back. Export reads and
 * validates every file before it writes the archive. Check validates an archive and returns the
 * list of writes without touching the disk, and Replace then keeps the old save aside and commits
 * that list. Replace does no validation of its own, so it must be given only what Check returned.
 * Both directions use the same name list and the same Damage test.
 */
#include "state/SaveArchive.h"

#include <algorithm>
#include <fstream>

#include "engine/JsonRecord.h"
#include "engine/JsonValue.h"
#include "state/SaveBackups.h"
#include "state/SaveFiles.h"

namespace td {

std::string SaveArchive::Damage(std::string_view name, std::string_view text) {
    const SaveFile* file = SaveFiles::Find(name);
    // An empty result means the text is acceptable; anything else is the reason, ready to be put
    // in a message.
    return file ? file->damage(text) : "not a save file";
}

bool SaveArchive::Export(FileStore& files, const std::string& path, std::string& error) {
    std::string out = "{\"game\":";
    json::detail::AppendString(out, kGame);
    out += ",\"version\":";
    json::detail::AppendInteger(out, kVersion);
    out += ",\"files\":{";
    bool first = true;
    for (const std::string& name : SaveBackups::Files()) {
        // The last commit as a whole, even while a running game is in the middle of one.
        std::optional<std::string> text = files.ReadCommitted(name);
        // A file that may be absent yet (no setting stored, no save-all made) goes as what it stands for.
        if (const SaveFile* row = SaveFiles::Find(name); !text && row && row->absent) text = row->absent();
        if (!text) {
            error = "the save in " + files.DataDir() + " has no " + name + " (run the game once to make it)";
            return false;
        }
        if (std::string why = Damage(name, *text); !why.empty()) {
            error = name + " in " + files.DataDir() + " is damaged (" + why + "); run the game once to repair it";
            return false;
        }
        if (!first) out += ',';
        first = false;
        json::detail::AppendString(out, name);
        out += ':';
        // The content goes in as a JSON string and not as a nested object, so an import gets back
        // the exact text of the file.
        json::detail::AppendString(out, *text);
    }
    out += "}}";
    // Opened only after every file has passed, since opening truncates: a refused export leaves an
    // older archive at this path as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out;
    // Closing flushes the buffer, so a write that fails late, as on a full disk, is caught by the
    // test below.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<std::vector<FileWrite>> SaveArchive::Check(std::string_view text, std::string& error) {
    Refusal kind{};
    return Check(text, error, kind);
}

std::optional<std::vector<FileWrite>> SaveArchive::Check(std::string_view text, std::string& error, Refusal& kind) {
    // Set in advance for the two refusals that follow; later ones overwrite it. It is not cleared
    // on success, so look at the returned value before reading kind.
    kind = Refusal::NotASave;
    std::optional<json::Value> root = json::Value::Parse(text);
    if (!root || !root->IsObject()) {
        error = "it is not a saved game (not a JSON object)";
        return std::nullopt;
    }
    const json::Value* game = root->Find("game");
    const json::Value* version = root->Find("version");
    const json::Value* saved = root->Find("files");
    std::int64_t number = 0;
    // The order matters: each pointer is tested before it is used, and ReadInteger fills number
    // before it is compared with kVersion.
    if (!game || !game->IsString() || game->Text() != kGame || !version ||
        !json::detail::ReadInteger(*version, number) || number != kVersion || !saved || !saved->IsObject()) {
        error = "it is not a saved game of this version (game \"tiandao\", version 1, files)";
        return std::nullopt;
    }
    const std::vector<std::string>& names = SaveBackups::Files();
    // Only the save's own names are ever written: a name from the file never becomes a path.
    for (const std::string& key : saved->Keys()) {
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            error = "it holds a file that is not part of a save: " + key;
            kind = Refusal::ForeignFile;
            return std::nullopt;
        }
    }
    std::vector<FileWrite> writes;
    // Walks the save's own names and not the archive's keys, so a successful result has one write
    // for each name, in that order.
    for (const std::string& name : names) {
        const json::Value* file = saved->Find(name);
        std::optional<std::string> content;
        if (file && file->IsString()) content = file->Text();
        // A save exported before a record was kept (the history) arrives with that record as a new game has it.
        if (const SaveFile* row = SaveFiles::Find(name); !file && row && row->absent) content = row->absent();
        if (!content) {
            error = "it has no " + name;
            kind = Refusal::Incomplete;
            return std::nullopt;
        }
        if (std::string why = Damage(name, *content); !why.empty()) {
            error = "its " + name + " is damaged (" + why + ")";
            kind = Refusal::Damaged;
            return std::nullopt;
        }
        writes.push_back({name, std::move(*content)});
    }
    return writes;
}

bool SaveArchive::Replace(FileStore& files, const std::vector<FileWrite>& archive, std::string& error) {
    // The old save is copied aside before the first write, and if that fails nothing is replaced.
    if (!files.Snapshot(SaveBackups::kImportFolder, SaveBackups::Files())) {
        error = "cannot keep the old save aside in " + files.PathOf(Folder::Data, SaveBackups::kImportFolder);
        return false;
    }
    std::string why;
    if (!files.ReplaceAll(archive, why)) {
        error = "cannot write the save: " + why;
        return false;
    }
    return true;
}

}  // namespace td
