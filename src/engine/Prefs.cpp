/*
 * Loads integer settings into a map once, at construction, and answers lookups from memory.
 * Setting a value rewrites the whole file from that map.
 */
#include "engine/Prefs.h"

#include <climits>

#include "engine/FileStore.h"
#include "engine/JsonRecord.h"
#include "engine/JsonValue.h"
#include "engine/Log.h"

namespace td {

Prefs::Prefs(FileStore& files) : files_(files) {
    std::optional<std::string> text = files_.ReadNow(Folder::Data, kFileName);
    // No file leaves the map empty, so lookups give their fallbacks.
    if (!text) return;
    const std::optional<json::Value> doc = json::Value::Parse(*text);
    if (!doc || !doc->IsObject()) {
        Log::Write("设置文件已损坏, 使用默认值");
        return;
    }
    for (std::size_t i = 0; i < doc->Items().size(); ++i) {
        std::int64_t value = 0;
        // An entry that is not an integer or does not fit an int is skipped alone; the others
        // still load, and the next save leaves it out.
        if (json::detail::ReadInteger(doc->Items()[i], value) && value >= INT_MIN && value <= INT_MAX)
            values_[doc->Keys()[i]] = static_cast<int>(value);
    }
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
    std::string text = "{";
    for (const auto& [k, v] : values_) {
        // Past the opening brace something has been written, so a comma is due.
        if (text.size() > 1) text += ',';
        json::detail::AppendString(text, k);
        text += ':';
        json::detail::AppendInteger(text, v);
    }
    files_.Replace(kFileName, text + "}");
}

}  // namespace td
