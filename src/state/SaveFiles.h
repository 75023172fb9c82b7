#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace td {

// Every file of a save, in one table: the backups copy them, an export and an import carry them (an import checks
// each with its `damage`), and the start touches only these names. A new record is one row here, its bounds in
// SaveBounds, and its line in the save-all's batch (GameManagers::SaveData).
struct SaveFile {
    const char* name;
    // Why a text is not a whole record of this file (a damaged field included); empty when it is.
    std::string (*damage)(std::string_view text);
    // What the file stands for while it does not exist yet (the settings before one is stored, the history before
    // the first save-all), so an export and an import carry it all the same; null: a save always has it.
    std::string (*absent)() = nullptr;
};

class SaveFiles {
public:
    static const std::vector<SaveFile>& All();
    // The row of a name; nullptr for a name that is no save file.
    static const SaveFile* Find(std::string_view name);
};

}  // namespace td
