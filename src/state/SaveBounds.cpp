/*
 * Puts numbers outside their allowed range back to a reset value and notes each one's path in
 * `damaged`. Flat records go through LimitInts, which matches int members to a table of limits by
 * key; lists are walked by hand, with literal reset values because an entry has no first-run
 * counterpart. The decimal strings must have been checked before, since the code here parses them
 * without testing for failure. Entries are corrected in place and none is removed.
 */
#include "state/SaveBounds.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <string_view>
#include <type_traits>

namespace td {
namespace {

constexpr int kNoLimit = INT_MAX;

// Both ends are inclusive, and `reset` is stored without being checked against the range. Testing
// for value < lo || value > hi instead would let a NaN through.
template <class N>
void Within(N& value, N lo, N hi, N reset, std::string where, std::vector<std::string>& damaged) {
    if (value >= lo && value <= hi) return;  // (a NaN is neither)
    value = reset;
    damaged.push_back(std::move(where));
}

// A decimal-string count (already known to be a number) that must not be negative.
void NotNegative(std::string& count, std::string_view reset, std::string where, std::vector<std::string>& damaged) {
    // A text that from_chars rejects leaves this at 0 and would pass, so the decimal check in
    // SaveRecovery::CheckCounts has to run first. "-5" is replaced, "0" stays.
    std::int64_t value = 0;
    std::from_chars(count.data(), count.data() + count.size(), value);
    if (value >= 0) return;
    count = std::string(reset);
    damaged.push_back(std::move(where));
}

// The closed range of an int member, found by its key (or by the start of its key for a group).
struct Limit {
    std::string_view key;
    int lo;
    int hi;
};

// The first matching row wins. A trailing '*' matches by prefix, so "mingzhongLevel*" covers
// mingzhongLevel3. nullptr means no limit: a key misspelt in a table silently leaves its member
// unchecked. Keys must not be empty, since back() is read.
template <std::size_t N>
const Limit* LimitOf(const Limit (&limits)[N], std::string_view key) {
    for (const Limit& l : limits)
        if (key == l.key || (l.key.back() == '*' && key.starts_with(l.key.substr(0, l.key.size() - 1)))) return &l;
    return nullptr;
}

// Gathers the first-run ints that the checker resets to. The map holds views of the names
// VisitFields passes, so those names must outlive it.
struct IntsOf {
    std::map<std::string_view, int> values;
    template <class M>
    void operator()(const char* key, const M& member) {
        if constexpr (std::is_same_v<M, int>) values[key] = member;
    }
};

// The exact type test skips float, bool and string members, which need a check of their own in
// Keep. Both visits must pass the same keys, since reset[key] gives 0 for one that is absent.
template <std::size_t N>
struct LimitChecker {
    const Limit (&limits)[N];
    std::map<std::string_view, int>& reset;
    std::vector<std::string>& damaged;
    template <class M>
    void operator()(const char* key, M& member) {
        if constexpr (std::is_same_v<M, int>) {
            if (const Limit* l = LimitOf(limits, key)) Within(member, l->lo, l->hi, reset[key], key, damaged);
        }
    }
};

// Every int member with a limit is kept within it; one outside takes the first-run record's value.
template <class T, std::size_t N>
void LimitInts(T& record, const T& firstRun, const Limit (&limits)[N], std::vector<std::string>& damaged) {
    IntsOf reset;
    firstRun.VisitFields(reset);
    LimitChecker<N> check{limits, reset.values, damaged};
    record.VisitFields(check);
}

// `lv` may be 0, but a damaged one returns as 1. The last picture index accepted is 43; 44 becomes
// 0.
void KeepTreasure(ZhiBao& z, const std::string& at, std::vector<std::string>& damaged) {
    Within(z.level, 1, SaveBounds::kGrades, 1, at + ".level", damaged);
    Within(z.lv, 0, SaveBounds::kTreasureMaxLv, 1, at + ".lv", damaged);
    Within(z.imgIndex, 0, SaveBounds::kTreasurePictures - 1, 0, at + ".imgIndex", damaged);
}

// Works for any entry type with int `lv` and `effect`. A noted path reads like
// ShengLingList[0].ownQiWu[2].lv.
template <class E>
void KeepCatalog(std::vector<E>& list, const std::string& at, std::vector<std::string>& damaged) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = at + "[" + std::to_string(i) + "]";
        Within(list[i].lv, 1, SaveBounds::kGrades, 1, here + ".lv", damaged);
        Within(list[i].effect, 0, kNoLimit, 0, here + ".effect", damaged);
    }
}

}  // namespace

void SaveBounds::Keep(Data& d, const Data& firstRun, std::vector<std::string>& damaged) {
    static constexpr Limit kLimits[] = {
        {"Worlds", 0, kNoLimit}, {"LeveL", 1, kNoLimit}, {"KongJian", 0, kNoLimit}, {"ZhiBaoSum", 0, kNoLimit}};
    LimitInts(d, firstRun, kLimits, damaged);
    // Combat power is derived (and recomputed from the races at start), so it has no bound of its own here.
    NotNegative(d.LingQi, firstRun.LingQi, "LingQi", damaged);
    NotNegative(d.BenYuan, firstRun.BenYuan, "BenYuan", damaged);
    // LimitInts passes over a float, so this range is applied by hand.
    Within(d.LiangJie, 0.0f, 100.0f, firstRun.LiangJie, "LiangJie", damaged);
}

void SaveBounds::Keep(LoginData& d, const LoginData& firstRun, std::vector<std::string>& damaged) {
    // Daily limits (30 video gifts, 10 timed gifts), cooldowns (their full lengths), the three refresh charges.
    static constexpr Limit kLimits[] = {
        {"lookGGgetNum", 0, 30},  {"GGtimerNum", 0, 10},       {"GGtimer", 0, 180},      {"todayLogin", 0, kNoLimit},
        {"todayLookGGNum", 0, 30}, {"kaitianTimer", 0, 300},   {"ciyuanNum", 0, 3},       {"ciyuanTimer", 0, 180},
        {"lingqiCost", 0, kNoLimit}, {"lingqiTime", 0, 120},   {"yunYULingQiCost", 0, kNoLimit},
        {"frist", 0, 1},          {"eventFrist", 0, kNoLimit}, {"tianmoFrist", 0, kNoLimit},
        {"tianmoNum", 0, kNoLimit}, {"renwuTimer", 0, 180},    {"wulingTimer", 0, 180}};
    LimitInts(d, firstRun, kLimits, damaged);
    NotNegative(d.requestZl, firstRun.requestZl, "requestZl", damaged);
}

void SaveBounds::Keep(OwnAllData& d, const OwnAllData& firstRun, std::vector<std::string>& damaged) {
    static constexpr Limit kLimits[] = {{"mingzhongLevel*", 0, kSeedCap}, {"jinghuaLevel*", 0, kNoLimit},
                                        {"lingzhiLevel*", 0, kNoLimit},   {"yihuoLevel*", 0, kNoLimit},
                                        {"dibaoMatNum*", 0, kNoLimit},    {"costYiZhi*", 0, kNoLimit},
                                        {"zhaohuaLv", 1, kNoLimit},       {"liliangLv", 1, kNoLimit},
                                        {"yunyuLv", 1, kNoLimit},         {"lunhuiLv", 1, kNoLimit}};
    // This pass judges each seed count alone, the loop below judges them together. A count caught
    // by both is noted twice, and KeepFirstOfEach later drops the repeat.
    LimitInts(d, firstRun, kLimits, damaged);
    // All grades together hold at most the cap: the grades past it are the damaged ones.
    int* seeds[] = {&d.mingzhongLevel1, &d.mingzhongLevel2, &d.mingzhongLevel3,
                    &d.mingzhongLevel4, &d.mingzhongLevel5, &d.mingzhongLevel6};
    // Each grade gets the room left by the ones before it. With 10, 6, 5 and 2, the first two hold
    // 16, the third exceeds the remaining 2 and becomes 0, and the fourth still fits, for a total
    // of 18. Adding after the check counts the corrected value, so the room never drops below 0.
    int held = 0;
    for (int g = 0; g < kGrades; ++g) {
        Within(*seeds[g], 0, kSeedCap - held, 0, "mingzhongLevel" + std::to_string(g + 1), damaged);
        held += *seeds[g];
    }
}

void SaveBounds::Keep(AllShengLingManagers& roster, const AllShengLingManagers&, std::vector<std::string>& damaged) {
    auto& list = roster.ShengLingList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // There is no null test here because CheckCounts has already erased the empty entries. The
        // index in the path counts the entries that are left.
        ShengLing& race = *list[i];
        const std::string at = "ShengLingList[" + std::to_string(i) + "].";
        Within(race.LeveL, 1, kRaceMaxLevel, 1, at + "LeveL", damaged);
        Within(race.picNumber, 0, kRacePictures - 1, 0, at + "picNumber", damaged);
        for (auto [counter, key] : {std::pair{&race.QiangZhe, "QiangZhe"}, std::pair{&race.QiWu, "QiWu"},
                                    std::pair{&race.MiFa, "MiFa"}, std::pair{&race.XieMai, "XieMai"}})
            Within(*counter, 0, kNoLimit, 0, at + key, damaged);
        // Head-counts and combat power are left to the start's own clean-up and refresh, which clear negative
        // realm counts and recompute the totals from them.
        if (race.fuzeZhiBao) KeepTreasure(*race.fuzeZhiBao, at + "fuzeZhiBao", damaged);
        if (race.qiyunZhiBao) KeepTreasure(*race.qiyunZhiBao, at + "qiyunZhiBao", damaged);
        KeepCatalog(race.ownQiangZhe, at + "ownQiangZhe", damaged);
        KeepCatalog(race.ownQiWu, at + "ownQiWu", damaged);
        KeepCatalog(race.ownMiFa, at + "ownMiFa", damaged);
        KeepCatalog(race.ownXueMai, at + "ownXueMai", damaged);
    }
}

void SaveBounds::Keep(ZhiBaoList& list, const ZhiBaoList&, std::vector<std::string>& damaged) {
    auto each = [&damaged](std::vector<ZhiBao>& treasures, const std::string& name) {
        for (std::size_t i = 0; i < treasures.size(); ++i)
            KeepTreasure(treasures[i], name + "[" + std::to_string(i) + "]", damaged);
    };
    each(list.zhibaoSumList, "zhibaoSumList");
    for (int tier = 1; tier <= kGrades; ++tier) each(list.Tier(tier), "zhibaoList" + std::to_string(tier));
    // An owned slot may be null; it is skipped but still counted, so the index in a path is the
    // slot's real position.
    for (std::size_t i = 0; i < list.zhibaoOwnList.size(); ++i)
        if (list.zhibaoOwnList[i])
            KeepTreasure(*list.zhibaoOwnList[i], "zhibaoOwnList[" + std::to_string(i) + "]", damaged);
}

void SaveBounds::Keep(DongTianList& list, const DongTianList&, std::vector<std::string>& damaged) {
    auto each = [&damaged](std::vector<DongTian>& caves, const std::string& name) {
        for (std::size_t i = 0; i < caves.size(); ++i) {
            DongTian& c = caves[i];
            const std::string at = name + "[" + std::to_string(i) + "].";
            Within(c.lv, 1, kCaveMaxLv, 1, at + "lv", damaged);
            Within(c.special, 0, kNoLimit, 0, at + "special", damaged);
            Within(c.effect, 0, kNoLimit, 0, at + "effect", damaged);
            Within(c.picIndex, 0, kCavePictures - 1, 0, at + "picIndex", damaged);
            Within(c.cost, 0, kNoLimit, 0, at + "cost", damaged);
        }
    };
    each(list.dongTianAllList, "dongTianAllList");
    // Tiers are numbered from 1, so the loop includes kGrades, and a path such as
    // dongTianList3[0].lv names the third tier.
    for (int tier = 1; tier <= kGrades; ++tier) each(list.Tier(tier), "dongTianList" + std::to_string(tier));
    each(list.dongTianOwnList, "dongTianOwnList");
}

namespace {

// The whole-number members of a record by key, and a visitor that puts a negative one back to that value.
struct WholeNumbersOf {
    std::map<std::string_view, std::int64_t> values;
    template <class M>
    void operator()(const char* key, const M& member) {
        if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) values[key] = member;
    }
};

// bool and unsigned members fail the type test and stay as they are. at() throws for an absent
// key, so both visits must pass the same keys. The cast back loses nothing, as the value came from
// a member of the same type.
struct NotNegativeMembers {
    const std::map<std::string_view, std::int64_t>& reset;
    std::vector<std::string>& damaged;
    template <class M>
    void operator()(const char* key, M& member) {
        if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
            if (member >= 0) return;
            member = static_cast<M>(reset.at(key));
            damaged.emplace_back(key);
        }
    }
};

}  // namespace

// With no table of keys, a signed whole-number field added to TongJi is covered as soon as
// VisitFields passes it.
void SaveBounds::Keep(TongJi& t, const TongJi& firstRun, std::vector<std::string>& damaged) {
    WholeNumbersOf first;
    firstRun.VisitFields(first);
    NotNegativeMembers check{first.values, damaged};
    t.VisitFields(check);
}

}  // namespace td
