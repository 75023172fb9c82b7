#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileStore.h"
#include "engine/GameContext.h"
#include "engine/JsonRecord.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "state/SaveBackups.h"
#include "state/SaveRecovery.h"

namespace td {

// The load and write steps every save file shares.
class SaveStore {
public:
    // Serialises a record and replaces the file of that name in the data folder. Returns whether it was written.
    template <class T>
    static bool SaveRoleData(GameContext& ctx, const T& data, std::string_view name) {
        if (!ctx.files.Replace(name, json::Write(data))) return false;
        Log::Write("数据保存写入");
        return true;
    }

    // The load routine of a save file: reads it asynchronously, then calls `found` with the record and the
    // file's text, or `missing` when there is no file.
    // - A field of the wrong type, out of its range or a count that is not a number takes its value in
    //   `firstRun`; every other field is kept. The file is kept aside, each field is logged, the player is told.
    // - A file that holds no record is logged and kept aside under a ".corrupt-<time>" name; then the hourly
    //   and the daily backup are tried, and only when neither reads is it treated like a missing file, so the
    //   first-run step never destroys what a player earned.
    // - A file that was not there when the game started while other save files were is lost, not new: it comes
    //   from the backups the same way. Only a folder with no save file at all is a first run.
    template <class T>
    static void Load(GameContext& ctx, std::string name, std::function<void(T record, const std::string& text)> found,
                     std::function<void()> missing, T firstRun = T{}) {
        ctx.files.RequestRead(
            Folder::Data, name,
            [&ctx, name, found = std::move(found), missing = std::move(missing),
             firstRun = std::move(firstRun)](std::optional<std::string> text) {
                if (!text) {
                    if (ctx.files.PresentAtOpen(name) || !ctx.files.AnyPresentAtOpen()) {
                        missing();
                        return;
                    }
                    Log::Write(name + " 不见了, 其余存档仍在");
                    FromBackups(ctx, name, firstRun, found, missing, "存档文件丢失");
                    return;
                }
                T record{};
                std::vector<std::string> damaged;
                json::ReadError error;
                if (SaveRecovery::Load(*text, record, firstRun, damaged, &error)) {
                    if (!damaged.empty()) KeepDamagedFields(ctx, name, damaged);
                    found(std::move(record), *text);
                    return;
                }
                Log::Write("Json为空");
                KeepDamaged(ctx, name, error.Describe());
                FromBackups(ctx, name, firstRun, found, missing, "存档损坏");
            });
    }

    // Copies a damaged save file aside before anything overwrites it.
    static void KeepDamaged(GameContext& ctx, std::string_view name, std::string_view why);

private:
    // The newest backup of the file that reads goes to `found`; with none, the player is told and `missing` runs.
    template <class T>
    static void FromBackups(GameContext& ctx, const std::string& name, const T& firstRun,
                            const std::function<void(T record, const std::string& text)>& found,
                            const std::function<void()>& missing, std::string_view what) {
        for (SaveBackups::Copy& copy : SaveBackups::Of(ctx, name)) {
            T restored{};
            std::vector<std::string> backupDamage;
            if (!SaveRecovery::Load(copy.text, restored, firstRun, backupDamage)) continue;
            Restored(name, copy.label, what);
            found(std::move(restored), copy.text);
            return;
        }
        Reset(name);
        missing();
    }
    // Logs each damaged field, keeps the file aside and tells the player.
    static void KeepDamagedFields(GameContext& ctx, std::string_view name, const std::vector<std::string>& fields);
    static void Restored(std::string_view name, std::string_view label, std::string_view what);
    static void Reset(std::string_view name);
};

}  // namespace td
