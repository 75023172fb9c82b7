#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Decimal.h"
#include "engine/JsonRecord.h"
#include "state/CatalogRecords.h"
#include "state/ZhiBao.h"

namespace td {

// One race of living beings 生灵. Head-counts per realm are decimal strings, index 0 (lowest) to 7.
struct ShengLing {
    std::string name;
    int LeveL = 1;
    std::string AllZhanLi = "10000";
    std::string AllSum = "0";
    int QiangZhe = 0;
    int QiWu = 0;
    int MiFa = 0;
    int XieMai = 0;
    int picNumber = 0;
    std::string lvName;
    std::shared_ptr<ZhiBao> fuzeZhiBao;
    std::shared_ptr<ZhiBao> qiyunZhiBao;
    std::vector<std::string> jingJieNums;
    std::vector<td::QiangZhe> ownQiangZhe;
    std::vector<td::QiWu> ownQiWu;
    std::vector<td::MiFa> ownMiFa;
    std::vector<td::XueMai> ownXueMai;
    TD_JSON_FIELDS(name, LeveL, AllZhanLi, AllSum, QiangZhe, QiWu, MiFa, XieMai, picNumber, lvName, fuzeZhiBao,
                   qiyunZhiBao, jingJieNums, ownQiangZhe, ownQiWu, ownMiFa, ownXueMai)
};

// The roster, "AllShengLing.json". Races are shared so a screen holding one keeps it valid after a reload.
struct AllShengLingManagers {
    std::vector<std::shared_ptr<ShengLing>> ShengLingList;
    TD_JSON_FIELDS(ShengLingList)
};

// The grade 1 to 6 of a grade text ("1" to "6"); 0 for any other text.
inline int GradeOf(std::string_view lvName) {
    const std::optional<std::int32_t> g = ParseInt32(lvName);
    return g && *g >= 1 && *g <= 6 ? *g : 0;
}
// A race's grade 1 to 6; 0 when its lvName is no grade.
inline int GradeOf(const ShengLing& race) { return GradeOf(race.lvName); }

}  // namespace td
