/*
 * Checks the number strings and the shape of a parsed record, ahead of the range checks in
 * SaveBounds. Anything unusable is replaced in place and its path noted, and the roster check also
 * leaves the list as those range checks need it, with no null races. KeepFirstOfEach tidies the
 * notes last.
 */
#include "state/SaveRecovery.h"

#include <algorithm>
#include <charconv>
#include <system_error>


namespace td {
namespace {

constexpr std::size_t kRealms = 8;

// The whole text must be used up: "12a" stops early and fails, as do "+5" and " 5". "-5" passes,
// since the sign is judged later, and 9223372036854775808 fails as out of range.
bool IsDecimal(std::string_view text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    return result.ec == std::errc() && result.ptr == last;
}

}  // namespace

void SaveRecovery::KeepFirstOfEach(std::vector<std::string>& damaged) {
    std::vector<std::string> unique;
    for (std::string& d : damaged)
        if (std::find(unique.begin(), unique.end(), d) == unique.end()) unique.push_back(std::move(d));
    damaged = std::move(unique);
}

void SaveRecovery::CheckCount(std::string& count, std::string_view firstRun, std::string where,
                              std::vector<std::string>& damaged) {
    if (IsDecimal(count)) return;
    count = std::string(firstRun);
    damaged.push_back(std::move(where));
}

void SaveRecovery::CheckCounts(Data& d, const Data& firstRun, std::vector<std::string>& damaged) {
    CheckCount(d.LingQi, firstRun.LingQi, "LingQi", damaged);
    CheckCount(d.ZhanLi, firstRun.ZhanLi, "ZhanLi", damaged);
    CheckCount(d.BenYuan, firstRun.BenYuan, "BenYuan", damaged);
}

void SaveRecovery::CheckCounts(LoginData& d, const LoginData& firstRun, std::vector<std::string>& damaged) {
    CheckCount(d.requestZl, firstRun.requestZl, "requestZl", damaged);
}

void SaveRecovery::CheckCounts(AllShengLingManagers& roster, const AllShengLingManagers&,
                               std::vector<std::string>& damaged) {
    auto& list = roster.ShengLingList;
    // Nulls are noted by their old positions, before the erase; later paths use the new ones. In
    // [null, race] both are reported as index 0.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) damaged.push_back("ShengLingList[" + std::to_string(i) + "]");
    std::erase(list, nullptr);
    const ShengLing created;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ShengLing& race = *list[i];
        const std::string at = "ShengLingList[" + std::to_string(i) + "].";
        CheckCount(race.AllZhanLi, created.AllZhanLi, at + "AllZhanLi", damaged);
        CheckCount(race.AllSum, created.AllSum, at + "AllSum", damaged);
        if (race.jingJieNums.size() != kRealms) {
            damaged.push_back(at + "jingJieNums");
            // Six entries gain two of "0" and ten are cut to eight, so the fixed loop below stays
            // in bounds.
            race.jingJieNums.resize(kRealms, "0");
        }
        for (std::size_t k = 0; k < kRealms; ++k)
            CheckCount(race.jingJieNums[k], "0", at + "jingJieNums[" + std::to_string(k) + "]", damaged);
    }
}

}  // namespace td
