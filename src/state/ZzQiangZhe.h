/*
 * Holds inspection entries as JSON records, both in one flat list and as lists grouped under the
 * keys of an ordered map; nothing here keeps the two in step.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/OrderedMap.h"

namespace td {

// One inspection entry.
struct ChaKanAll {
    std::string name;
    std::string qiangzhe;
    std::string qiwu;
    std::string mifa;
    std::string xuemai;
    TD_JSON_FIELDS(name, qiangzhe, qiwu, mifa, xuemai)
};

// The inspection record, "QiangZhe.json".
struct ZzQiangZhe {
    std::vector<ChaKanAll> allChakan;
    OrderedMap<std::vector<ChaKanAll>> dic;
    TD_JSON_FIELDS(allChakan, dic)
};

}  // namespace td
