#pragma once
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// A catalogue row: a grade, a name and the percentage it adds to a race's combat power.
// Champions, wondrous objects, secret arts and bloodlines all have this shape.
struct CatalogRecord {
    int lv = 0;
    std::string name;
    int effect = 0;
    TD_JSON_FIELDS(lv, name, effect)
    friend bool operator==(const CatalogRecord&, const CatalogRecord&) = default;
};

struct QiangZhe : CatalogRecord {};  // champion 强者
struct QiWu : CatalogRecord {};      // wondrous object 奇物
struct MiFa : CatalogRecord {};      // secret art 秘法
struct XueMai : CatalogRecord {};    // bloodline 血脉

}  // namespace td
