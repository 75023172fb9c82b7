#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileStore.h"
#include "engine/GameContext.h"
#include "engine/JsonRecord.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"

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

    // The load routine of a save file: reads it asynchronously, then calls `found` with the parsed record
    // and the file's text, or `missing` when there is no file. A present file that does not parse is
    // logged, kept aside under a ".corrupt-<time>" name and then treated like a missing file, so the
    // first-run step never destroys what a player earned.
    template <class T>
    static void Load(GameContext& ctx, std::string name, std::function<void(T record, const std::string& text)> found,
                     std::function<void()> missing) {
        ctx.files.RequestRead(Folder::Data, name,
                              [&ctx, name, found = std::move(found), missing = std::move(missing)](
                                  std::optional<std::string> text) {
                                  if (!text) {
                                      missing();
                                      return;
                                  }
                                  T record{};
                                  json::ReadError error;
                                  if (json::Read(*text, record, &error)) {
                                      found(std::move(record), *text);
                                      return;
                                  }
                                  Log::Write("Json为空");
                                  KeepDamaged(ctx, name, error.Describe());
                                  missing();
                              });
    }

    // Copies a damaged save file aside before anything overwrites it.
    static void KeepDamaged(GameContext& ctx, std::string_view name, std::string_view why);
};

}  // namespace td
