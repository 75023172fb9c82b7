#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace td {

class FileStore;

// Integer key-value settings kept in one small file of the data folder, rewritten atomically on each change.
class Prefs {
public:
    explicit Prefs(FileStore& files);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetInt(std::string_view key, int value);

    static constexpr std::string_view kFileName = "prefs.json";

private:
    void Save();
    FileStore& files_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace td
