#pragma once
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// A cave heaven 洞天; type "灵气加成" marks the spiritual-energy kind.
struct DongTian {
    std::string name;
    std::string type;
    int lv = 0;
    int special = 0;
    int effect = 0;
    std::string worldLv;
    int picIndex = 0;
    int cost = 0;
    TD_JSON_FIELDS(name, type, lv, special, effect, worldLv, picIndex, cost)
    friend bool operator==(const DongTian&, const DongTian&) = default;
};

}  // namespace td
