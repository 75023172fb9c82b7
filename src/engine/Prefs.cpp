#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/FileStore.h"
#include "engine/Log.h"

namespace td {

Prefs::Prefs(FileStore& files) : files_(files) {
    std::optional<std::string> text = files_.ReadNow(Folder::Data, kFileName);
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Write("设置文件已损坏, 使用默认值");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it->is_number_integer()) values_[it.key()] = it->get<int>();
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Save();
}

void Prefs::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    files_.Replace(kFileName, doc.dump());
}

}  // namespace td
