#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"
#include "state/Data.h"
#include "state/SaveBounds.h"
#include "state/LoginData.h"
#include "state/ShengLing.h"

namespace td {

// Reads a save record keeping every good field: a field of the wrong type, out of its range, or a count that is
// not a decimal number takes its first-run value and is listed by its path, so one bad field costs that field
// and not the whole record.
class SaveRecovery {
public:
    // false only when the text holds no record at all (not JSON, null, not an object).
    template <class T>
    static bool Load(std::string_view text, T& record, const T& firstRun, std::vector<std::string>& damaged,
                     json::ReadError* error = nullptr) {
        if (!json::ReadRecovering(text, record, firstRun, damaged, error)) return false;
        CheckCounts(record, firstRun, damaged);
        SaveBounds::Keep(record, firstRun, damaged);
        KeepFirstOfEach(damaged);
        return true;
    }

    // The decimal-string counts of a record: each must hold a signed 64-bit decimal.
    template <class T>
    static void CheckCounts(T&, const T&, std::vector<std::string>&) {}
    static void CheckCounts(Data& d, const Data& firstRun, std::vector<std::string>& damaged);
    static void CheckCounts(LoginData& d, const LoginData& firstRun, std::vector<std::string>& damaged);
    // Also drops empty race entries and gives every race its eight realms.
    static void CheckCounts(AllShengLingManagers& roster, const AllShengLingManagers&,
                            std::vector<std::string>& damaged);

    // A field noted twice (a wrong type, then not a number) is listed once.
    static void KeepFirstOfEach(std::vector<std::string>& damaged);
    // Puts `firstRun` in place of a count that is not a decimal number, noting `where`.
    static void CheckCount(std::string& count, std::string_view firstRun, std::string where,
                           std::vector<std::string>& damaged);
};

}  // namespace td
