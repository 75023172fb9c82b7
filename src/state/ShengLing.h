#pragma once
#include <memory>
#include <string>
#include <vector>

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

}  // namespace td
