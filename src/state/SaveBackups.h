#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/FileStore.h"
#include "engine/GameContext.h"

namespace td {

// Rotating copies of the whole save folder, kept beside the saves: the last good save-all of the previous hour
// and of the previous day. A record that cannot be read is taken from them before first-run values are used.
class SaveBackups {
public:
    // Every file of a save (the table of SaveFiles): the save-all's six, the inspection record and the settings.
    static const std::vector<std::string>& Files();
    // Every name the game writes in the data folder: those files and the backup folders.
    static OwnNames Own();

    static constexpr std::string_view kHourFolder = "backup-hour";
    static constexpr std::string_view kDayFolder = "backup-day";
    // What an import replaced.
    static constexpr std::string_view kImportFolder = "backup-import";

    // The backups due when a save-all at `now` replaces the files that the previous one wrote at `lastSaved` (the
    // saved outOnlineTime): in a later hour those files become the hour's backup, on a later day also the day's.
    struct Due {
        bool hour = false;
        bool day = false;
    };
    static Due DueAt(std::string_view lastSaved, const DateTime& now);
    // Makes the due backups of the files as they are now, just before the save-all replaces them (nothing when
    // there is no save yet). Runs where the commit runs, so it copies what the previous commit wrote.
    static void Make(FileStore& files, Due due);

    struct Copy {
        std::string text;
        std::string label;  // for the player: "上一小时的备份"
    };
    // The backups of one file, the newer first.
    static std::vector<Copy> Of(GameContext& ctx, std::string_view name);
};

}  // namespace td
