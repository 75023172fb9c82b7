/*
 * Picks one of the six pool vectors by tier and returns a reference, so callers append straight
 * into the record; tiers out of range are clamped, 0 giving pool 1 and 9 giving pool 6.
 */
#include "state/DongTianList.h"

namespace td {

std::vector<DongTian>& DongTianList::Tier(int tier) {
    std::vector<DongTian>* tiers[] = {&dongTianList1, &dongTianList2, &dongTianList3,
                                      &dongTianList4, &dongTianList5, &dongTianList6};
    return *tiers[tier < 1 ? 0 : tier > 6 ? 5 : tier - 1];
}

}  // namespace td
