/*
 * Builds the table that ties each save file's name to the check that tells whether a text is a
 * whole record of it. Most rows load the text into a throwaway record through SaveRecovery, so a
 * text is refused by the same rules that a load repairs by. The settings are no such record and
 * get a check of their own.
 */
#include "state/SaveFiles.h"

#include <climits>

#include "engine/JsonRecord.h"
#include "engine/JsonValue.h"
#include "engine/Prefs.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SaveRecovery.h"
#include "state/TongJi.h"

namespace td {
namespace {

// Load returns true even when it had to repair fields, so the list must be empty too. Just the
// first path is reported.
template <class T>
std::string RecordDamage(std::string_view text, const T& firstRun = T{}) {
    T record{};
    std::vector<std::string> damaged;
    json::ReadError error;
    if (!SaveRecovery::Load(text, record, firstRun, damaged, &error)) return error.Describe();
    if (damaged.empty()) return {};
    return "damaged field " + damaged.front();
}

std::string PrefsDamage(std::string_view text) {
    std::optional<json::Value> root = json::Value::Parse(text);
    if (!root || !root->IsObject()) return "not a JSON object";
    for (std::size_t i = 0; i < root->Items().size(); ++i) {
        std::int64_t value = 0;
        // ReadInteger fills 64 bits, so the int range is tested apart: 2147483647 passes,
        // 2147483648 does not.
        if (!json::detail::ReadInteger(root->Items()[i], value) || value < INT32_MIN || value > INT32_MAX)
            return "setting " + root->Keys()[i] + " is not a whole number";
    }
    return {};
}

}  // namespace

// Built once on first use and never changed, so the row pointers that Find returns stay valid
// while the game runs.
const std::vector<SaveFile>& SaveFiles::All() {
    static const std::vector<SaveFile> kFiles{
        {AllData::kFile, [](std::string_view t) { return RecordDamage<Data>(t, Data::FirstRun()); }},
        {LoginGGData::kFile, [](std::string_view t) { return RecordDamage<LoginData>(t, LoginData::FirstRun("")); }},
        {AllData::kInventoryFile, [](std::string_view t) { return RecordDamage<OwnAllData>(t, OwnAllData::FirstRun()); }},
        {JsonManager::kFile, [](std::string_view t) { return RecordDamage<AllShengLingManagers>(t); }},
        {JsonManager::kInspectionFile, [](std::string_view t) { return RecordDamage<ZzQiangZhe>(t); }},
        {CSVTest::kZhiBaoFile, [](std::string_view t) { return RecordDamage<ZhiBaoList>(t); }},
        {CSVTest::kDongTianFile, [](std::string_view t) { return RecordDamage<DongTianList>(t); }},
        {Prefs::kFileName.data(), &PrefsDamage, [] { return std::string("{}"); }},
        {TongJi::kFile, [](std::string_view t) { return RecordDamage<TongJi>(t); }, [] { return json::Write(TongJi{}); }},
    };
    return kFiles;
}

const SaveFile* SaveFiles::Find(std::string_view name) {
    for (const SaveFile& file : All())
        if (name == file.name) return &file;
    return nullptr;
}

}  // namespace td
