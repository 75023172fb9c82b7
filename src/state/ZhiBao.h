#pragma once
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// A supreme treasure 至宝: "赐福至宝" (blessing) or "气运至宝" (fortune).
struct ZhiBao {
    std::string name;
    std::string type;
    int level = 0;  // grade 1 to 6
    int lv = 0;     // upgrade level
    std::string typeLv;
    int imgIndex = 0;
    TD_JSON_FIELDS(name, type, level, lv, typeLv, imgIndex)
    friend bool operator==(const ZhiBao&, const ZhiBao&) = default;
};

}  // namespace td
