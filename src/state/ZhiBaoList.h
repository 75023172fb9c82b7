#pragma once
#include <memory>
#include <vector>

#include "engine/JsonRecord.h"
#include "state/ZhiBao.h"

namespace td {

// The treasure catalogue with its tier pools and the treasures the player owns, "ZhiBaoList.json".
// Owned treasures are shared: a race that holds one points at the owned treasure itself.
struct ZhiBaoList {
    std::vector<ZhiBao> zhibaoSumList;
    std::vector<ZhiBao> zhibaoList1, zhibaoList2, zhibaoList3, zhibaoList4, zhibaoList5, zhibaoList6;
    std::vector<std::shared_ptr<ZhiBao>> zhibaoOwnList;
    TD_JSON_FIELDS(zhibaoSumList, zhibaoList1, zhibaoList2, zhibaoList3, zhibaoList4, zhibaoList5, zhibaoList6,
                   zhibaoOwnList)

    // Tier pool 1 to 6.
    std::vector<ZhiBao>& Tier(int tier);
};

}  // namespace td
