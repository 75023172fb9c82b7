#pragma once
#include <cstdint>
#include <vector>

#include "shell/UIManagers.h"

namespace td {

// The origin a gift pays back when the race already owns it: 2 to the power (lv − 1), so 1 to 32 for grades 1 to
// 6; nothing below grade 1, and at most 2^62, the largest power of two a 64-bit count holds.
std::int64_t GiftOrigin(int lv);

// Gives a catalogue entry (champion, wondrous object, secret art, bloodline) to one of a race's lists. When the
// list already holds an entry of that name the race gets nothing and the player earns `origin` instead. Returns
// whether the entry was given.
template <class Row>
bool GiveGift(std::vector<Row>& owned, const Row& entry, std::int64_t origin) {
    for (const Row& r : owned) {
        if (r.name != entry.name) continue;
        UIManagers::instance->purse.Earn(Currency::BenYuan, origin);
        return false;
    }
    owned.push_back(entry);
    return true;
}

// The same with the usual payback of an owned gift, `GiftOrigin(entry.lv)`.
template <class Row>
bool GiveGift(std::vector<Row>& owned, const Row& entry) {
    return GiveGift(owned, entry, GiftOrigin(entry.lv));
}

}  // namespace td
