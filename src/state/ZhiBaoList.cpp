/*
 * Picks a tier's pool by number, clamping at both ends: 0 gives pool 1, 9 gives pool 6.
 */
#include "state/ZhiBaoList.h"

namespace td {

std::vector<ZhiBao>& ZhiBaoList::Tier(int tier) {
    std::vector<ZhiBao>* tiers[] = {&zhibaoList1, &zhibaoList2, &zhibaoList3,
                                    &zhibaoList4, &zhibaoList5, &zhibaoList6};
    return *tiers[tier < 1 ? 0 : tier > 6 ? 5 : tier - 1];
}

}  // namespace td
