#pragma once
#include <vector>

#include "engine/JsonRecord.h"
#include "state/DongTian.h"

namespace td {

// The cave-heaven catalogue with its tier pools and the cave heavens opened, "DongTianList.json".
struct DongTianList {
    std::vector<DongTian> dongTianAllList;
    std::vector<DongTian> dongTianList1, dongTianList2, dongTianList3, dongTianList4, dongTianList5, dongTianList6;
    std::vector<DongTian> dongTianOwnList;
    TD_JSON_FIELDS(dongTianAllList, dongTianList1, dongTianList2, dongTianList3, dongTianList4, dongTianList5,
                   dongTianList6, dongTianOwnList)

    // Tier pool 1 to 6.
    std::vector<DongTian>& Tier(int tier);
};

}  // namespace td
