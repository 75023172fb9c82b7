/*
 * Reports what was done about damaged saves, with details in the log and a short tip for the
 * player. A damaged file is copied aside under a timed name; nothing here repairs a record or
 * writes first-run values.
 */
#include "state/SaveStore.h"

#include "state/SaveNotices.h"

namespace td {

void SaveStore::KeepDamaged(GameContext& ctx, std::string_view name, std::string_view why) {
    std::string base = std::string(name) + ".corrupt-" + ctx.clock.Now().ToCompactString();
    std::string aside = base;
    // If the timed name is taken, -2 is tried, then -3, so an earlier copy is not overwritten.
    for (int n = 2; ctx.files.Exists(Folder::Data, aside); ++n) aside = base + "-" + std::to_string(n);
    if (ctx.files.CopyAside(name, aside)) {
        Log::Write("存档已损坏 (" + std::string(why) + "), 已另存为 " + aside);
    } else {
        Log::Write("存档已损坏 (" + std::string(why) + "), 无法另存 " + std::string(name));
    }
}

void SaveStore::KeepDamagedFields(GameContext& ctx, std::string_view name, const std::vector<std::string>& fields) {
    std::string list;
    for (const std::string& field : fields) {
        Log::Write("存档字段已损坏: " + std::string(name) + " 的 " + field + ", 已恢复为初始值");
        if (!list.empty()) list += ", ";
        list += field;
    }
    KeepDamaged(ctx, name, "damaged fields: " + list);
    SaveNotices::Tell(SaveNotices::kFieldsReset);
}

void SaveStore::Restored(std::string_view name, std::string_view label, std::string_view what) {
    Log::Write(std::string(name) + " 已从" + std::string(label) + "恢复");
    SaveNotices::Tell(std::string(what) + "，已用" + std::string(label) + "恢复");
}

// The tip is the same for every file, so several resets in one run show it once while the log
// names each file.
void SaveStore::Reset(std::string_view name) {
    Log::Write(std::string(name) + " 没有可用的备份, 使用初始值");
    SaveNotices::Tell(SaveNotices::kFileReset);
}

}  // namespace td
