/*
 * Decides when the hour and day copies of the save are due, takes them, and reads them back for
 * recovery. DueAt compares two times without touching a file, and Make acts on its answer before
 * the files are overwritten. Of collects whatever copies of one file can be read, without judging
 * whether they are whole.
 */
#include "state/SaveBackups.h"

#include "engine/DateTime.h"
#include "engine/FileStore.h"
#include "state/AllData.h"
#include "state/SaveFiles.h"

namespace td {
namespace {

struct Kept {
    std::string_view folder;
    const char* label;
};
// Of walks this array in order, so the hour's copy must stay before the day's.
constexpr Kept kKept[] = {{SaveBackups::kHourFolder, "上一小时的备份"}, {SaveBackups::kDayFolder, "前一天的备份"}};

}  // namespace

const std::vector<std::string>& SaveBackups::Files() {
    static const std::vector<std::string> kFiles = [] {
        std::vector<std::string> names;
        for (const SaveFile& file : SaveFiles::All()) names.emplace_back(file.name);
        return names;
    }();
    return kFiles;
}

OwnNames SaveBackups::Own() {
    return {Files(), {std::string(kHourFolder), std::string(kDayFolder), std::string(kImportFolder)}};
}

SaveBackups::Due SaveBackups::DueAt(std::string_view lastSaved, const DateTime& now) {
    std::optional<DateTime> then = DateTime::Parse(lastSaved);
    if (!then) return {};
    const bool sameDay = then->year == now.year && then->month == now.month && then->day == now.day;
    // The hour is due on a new day even when the clock hour matches: 10:05 yesterday and 10:20
    // today give both, 10:59 and 11:00 today only the hour.
    return {!sameDay || then->hour != now.hour, !sameDay};
}

void SaveBackups::Make(FileStore& files, Due due) {
    if (!due.hour || !files.Exists(Folder::Data, AllData::kFile)) return;
    files.Snapshot(kHourFolder, Files());
    if (due.day) files.Snapshot(kDayFolder, Files());
}

std::vector<SaveBackups::Copy> SaveBackups::Of(GameContext& ctx, std::string_view name) {
    std::vector<Copy> found;
    // The last commit's own copy is the newest of all (a power cut can leave a replaced file empty).
    if (std::optional<std::string> text = ctx.files.ReadJournalCopy(name)) found.push_back({std::move(*text), "最后一次保存"});
    for (const Kept& kept : kKept) {
        std::string path(kept.folder);
        path += '/';
        path += name;
        if (std::optional<std::string> text = ctx.files.ReadNow(Folder::Data, path))
            found.push_back({std::move(*text), kept.label});
    }
    return found;
}

}  // namespace td
