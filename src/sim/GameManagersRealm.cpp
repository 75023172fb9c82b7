#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Decimal.h"
#include "engine/Random.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/RealmCounts.h"
#include "state/ShengLing.h"

namespace td {
namespace {

constexpr std::size_t kRealms = 8;

// The race's grade 1 to 6 from its lvName; nullopt for any other text.
std::optional<int> Grade(const ShengLing& sl) {
    const int g = GradeOf(sl);
    if (g == 0) return std::nullopt;
    return g;
}

// The level of the law 因果法则, which decides how many of the dead are reborn; 0 until the laws are loaded.
int KarmaLawLevel() {
    const CloneManager* clone = CloneManager::instance;
    return clone && clone->fazheLv.size() > 3 ? clone->fazheLv[3] : 0;
}

}  // namespace

void GameManagers::JingJiePromote(ShengLing& sl) {
    if (sl.jingJieNums.size() < kRealms) return;
    // The fortune treasure adds its points to every realm's rate; a record of lv 0 is no treasure.
    double a = 0;
    if (sl.qiyunZhiBao && sl.qiyunZhiBao->lv != 0)
        a = sl.qiyunZhiBao->lv + 10.0 * sl.qiyunZhiBao->level - 10;
    const double levelTerm = (sl.LeveL - 1) * 0.3;

    std::array<std::int64_t, kRealms> count{};
    for (std::size_t i = 0; i < kRealms; ++i) count[i] = ParseDecimal(sl.jingJieNums[i]);
    // Every share is taken from the counts as they were before the step.
    std::array<std::int64_t, kRealms - 1> moved{};
    for (std::size_t i = 0; i + 1 < kRealms; ++i) {
        double rate = a + (1.5 + levelTerm);
        if (i == 5) rate = a + (1.5 + levelTerm * 0.5);
        if (i == 6) rate = a + (1.5 + levelTerm * 0.25);
        moved[i] = TruncateShare(static_cast<double>(count[i]) * rate / 100);
    }
    count[0] = WrapSub(count[0], moved[0]);
    for (std::size_t i = 1; i + 1 < kRealms; ++i) count[i] = WrapAdd(count[i], WrapSub(moved[i - 1], moved[i]));
    count[kRealms - 1] = WrapAdd(count[kRealms - 1], moved[kRealms - 2]);
    for (std::size_t i = 0; i < kRealms; ++i) sl.jingJieNums[i] = ToDecimal(count[i]);
}

std::string GameManagers::JudgeLvNameJingJie(ShengLing& sl, int precent) {
    // Reports name the source realm; the lowest one is called 凡体境 here.
    static constexpr const char* kSourceRealm[] = {"凡体境", "筑基境", "元婴境", "地仙境", "天仙境", "真仙境"};
    std::optional<int> g = Grade(sl);
    if (!g || sl.jingJieNums.size() <= static_cast<std::size_t>(*g)) return {};
    const std::size_t from = static_cast<std::size_t>(*g - 1);
    const std::int64_t source = ParseDecimal(sl.jingJieNums[from]);
    const std::int64_t moved = PercentOf(source, precent);
    TakeFromRealm(sl, from, moved);
    AddToRealm(sl, from + 1, moved);
    return kSourceRealm[from];
}

void GameManagers::TotalDeadDat(ShengLing& sl, int precent) {
    std::int64_t dead = 0;
    for (std::string& entry : sl.jingJieNums) {
        const std::int64_t c = ParseDecimal(entry);
        const std::int64_t d = PercentOf(c, precent);
        dead = WrapAdd(dead, d);
        entry = ToDecimal(c - d);
    }
    // Part of the dead are reborn in a random race, possibly the same one, in the realm of that race's grade.
    std::shared_ptr<ShengLing> r = RandomRace();
    if (!r) return;
    std::optional<int> g = Grade(*r);
    if (!g || r->jingJieNums.size() <= static_cast<std::size_t>(*g)) return;
    AddToRealm(*r, static_cast<std::size_t>(*g), PercentOf(dead, KarmaLawLevel() + 10));
}

std::string GameManagers::BreakthroughReport(ShengLing& sl, int p, int d) {
    std::string row = CloneManager::JudgeLvDecideColor(Grade(sl).value_or(0), sl.name);
    row += std::to_string(p);
    row += "%";
    row += JudgeLvNameJingJie(sl, p);  // the breakthrough happens here
    row += "生灵突破境界，";
    row += std::to_string(d);
    row += "%生灵殒命，殒命中";
    row += std::to_string(KarmaLawLevel() + 10);
    row += "%进入轮回，随机投胎";
    TotalDeadDat(sl, d);
    return row;
}

std::shared_ptr<ShengLing> GameManagers::RandomRace() {
    if (!JsonManager::instance) return nullptr;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    if (roster.empty()) return nullptr;
    const int last = static_cast<int>(roster.size()) - 1;
    const int index = std::clamp(ctx_.random.Range(0, last), 0, last);
    return roster[static_cast<std::size_t>(index)];
}

}  // namespace td
