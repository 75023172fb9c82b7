#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileStore.h"

namespace td {

// The whole save in one file, to move it between data folders: every save file and the settings, each kept as
// the exact text it had, in one JSON object {"game":"tiandao","version":1,"files":{"AllDate.json":"...",...}}.
class SaveArchive {
public:
    // Writes the save of `files`' data folder to `path`. false, with `error`, when a save file is missing or
    // damaged (the game repairs it when it next runs) or `path` cannot be written.
    static bool Export(FileStore& files, const std::string& path, std::string& error);

    // What is wrong with a refused archive, in kinds a player can be told.
    enum class Refusal { NotASave, ForeignFile, Incomplete, Damaged };

    // Checks an archive completely: its form, every file present, each one a whole record with no damaged
    // field. The files to write, or nullopt with `error` (for the log) and `kind`.
    static std::optional<std::vector<FileWrite>> Check(std::string_view text, std::string& error, Refusal& kind);
    static std::optional<std::vector<FileWrite>> Check(std::string_view text, std::string& error);

    // Replaces the save of `files`' data folder with checked archive files; the files replaced are kept in the
    // import backup folder. false, with `error`, when the files could not be written (the old ones stay).
    static bool Replace(FileStore& files, const std::vector<FileWrite>& archive, std::string& error);

    // Why a file's text is not a whole record of its kind; empty when it is.
    static std::string Damage(std::string_view name, std::string_view text);

    static constexpr std::string_view kGame = "tiandao";
    static constexpr int kVersion = 1;
};

}  // namespace td
