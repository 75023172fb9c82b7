/*
 * Repairs the saved treasures, cave heavens and holders once their data has been read. Update
 * waits for the load flags, runs each list check a single time, and then ties the races to the
 * owned treasures again whenever the roster or the number of owned treasures changes. The checks
 * work in place on the lists inside CSVTest and JsonManager and write a log line for what they
 * drop, except for null entries.
 */
#include "resources/ResourceLedger.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

namespace td {
namespace {

template <class Row>
std::set<std::string> Names(const std::vector<Row>& rows) {
    std::set<std::string> names;
    for (const Row& r : rows) names.insert(r.name);
    return names;
}

template <class Row>
void KeepKnown(std::vector<Row>& list, const std::set<std::string>& known, const char* what) {
    // The predicate also logs, which is sound because erase_if applies it exactly once to each
    // element.
    std::erase_if(list, [&](const Row& r) {
        if (known.count(r.name)) return false;
        Log::Write(std::string(what) + "表中已没有" + r.name + ", 已跳过");
        return true;
    });
}

}  // namespace

void ResourceLedger::KeepKnownTreasures(ZhiBaoList& record) {
    // The catalogue of the record is the table the game plays with; an owned treasure it does not name is skipped.
    if (!record.zhibaoSumList.empty()) {
        const std::set<std::string> known = Names(record.zhibaoSumList);
        // Null entries pass this test, because they have no name to look up; the second sweep
        // drops them.
        std::erase_if(record.zhibaoOwnList, [&](const std::shared_ptr<ZhiBao>& z) {
            if (!z || known.count(z->name)) return false;
            Log::Write("至宝表中已没有" + z->name + ", 已跳过");
            return true;
        });
    }
    std::set<std::string> seen;
    std::erase_if(record.zhibaoOwnList, [&](const std::shared_ptr<ZhiBao>& z) {
        if (!z) return true;
        // The level is tested before the name is recorded, so a copy with level 0 or 7 does not
        // turn a later valid copy into a duplicate.
        if (z->level < 1 || z->level > 6) {
            Log::Write("至宝" + z->name + "的品级无效, 已跳过");
            return true;
        }
        if (!seen.insert(z->name).second) {
            Log::Write("至宝" + z->name + "重复, 已跳过");
            return true;
        }
        return false;
    });
}

void ResourceLedger::KeepKnownCaves(DongTianList& record) {
    if (!record.dongTianAllList.empty()) {
        const std::set<std::string> known = Names(record.dongTianAllList);
        for (int tier = 1; tier <= 6; ++tier) KeepKnown(record.Tier(tier), known, "洞天");
        KeepKnown(record.dongTianOwnList, known, "洞天");
    }
    std::set<std::string> seen;
    // The first entry of a name stays. This sweep also runs when the catalogue is empty, and it
    // covers only the owned list, not the tiers.
    std::erase_if(record.dongTianOwnList, [&](const DongTian& d) {
        if (seen.insert(d.name).second) return false;
        Log::Write("洞天" + d.name + "重复, 已跳过");
        return true;
    });
}

void ResourceLedger::TieHolders(std::vector<std::shared_ptr<ShengLing>>& roster, const ZhiBaoList& record) {
    // Reads the name of each owned entry without a null test, so KeepKnownTreasures must have run
    // on the record first.
    auto owned = [&record](const std::string& name) -> std::shared_ptr<ZhiBao> {
        for (const auto& z : record.zhibaoOwnList)
            if (z->name == name) return z;
        return nullptr;
    };
    struct Slot {
        // A pointer to member lets both passes treat the two treasure slots of a race with the
        // same code.
        std::shared_ptr<ZhiBao> ShengLing::*field;
        const char* type;
    };
    static constexpr Slot kSlots[] = {{&ShengLing::fuzeZhiBao, "赐福至宝"}, {&ShengLing::qiyunZhiBao, "气运至宝"}};
    for (const auto& race : roster) {
        for (const Slot& slot : kSlots) {
            std::shared_ptr<ZhiBao>& held = (*race).*slot.field;
            if (!held) continue;
            std::shared_ptr<ZhiBao> mine = owned(held->name);
            if (!mine || mine->type != slot.type) {
                Log::Write("种族" + race->name + "持有的至宝" + held->name + "已不存在, 已收回");
                held.reset();
                continue;
            }
            // Replaces the race's own copy with the owned object. The pass below compares
            // addresses, so it can only spot a shared treasure once equal names lead to the same
            // object.
            held = mine;
        }
    }
    // One holder per treasure: the last race in roster order keeps it, as its card shows.
    std::set<const ZhiBao*> taken;
    // Walking backwards lets the last holder claim the treasure: if the first and third races hold
    // it, the third is met first and the first loses it.
    for (auto race = roster.rbegin(); race != roster.rend(); ++race) {
        for (const Slot& slot : kSlots) {
            std::shared_ptr<ZhiBao>& held = (**race).*slot.field;
            if (!held) continue;
            if (taken.insert(held.get()).second) continue;
            Log::Write("至宝" + held->name + "已有持有者, 从种族" + (*race)->name + "收回");
            held.reset();
        }
    }
}

void ResourceLedger::Update(float) {
    CSVTest* tables = CSVTest::instance;
    JsonManager* json = JsonManager::instance;
    if (!tables || !json) return;
    if (!treasuresChecked_ && tables->zhibaoLoaded) {
        treasuresChecked_ = true;
        KeepKnownTreasures(tables->zhibaoAllList);
    }
    if (!cavesChecked_ && tables->dongtianLoaded) {
        cavesChecked_ = true;
        KeepKnownCaves(tables->dongtianAllList);
    }
    // Holders are tied only after the treasures are checked; otherwise a race could be tied to an
    // entry that is about to be dropped.
    if (!treasuresChecked_ || !json->rosterLoaded) return;
    // The roster is re-read from its file when a race is bred: its races then hold copies again.
    auto& roster = json->allShengLing.ShengLingList;
    const std::size_t owned = tables->zhibaoAllList.zhibaoOwnList.size();
    // A cheap test for each frame: a re-read roster is noticed by its new storage address or size,
    // a gained or lost treasure by the count. The stored address is only compared, not
    // dereferenced.
    if (roster.data() == rosterSeen_ && roster.size() == rosterSize_ && owned == ownedSize_) return;
    rosterSeen_ = roster.data();
    rosterSize_ = roster.size();
    ownedSize_ = owned;
    TieHolders(roster, tables->zhibaoAllList);
}

}  // namespace td
