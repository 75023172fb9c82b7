#pragma once
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// The player record, "AllDate.json": the transfer form of the live values kept by UIManagers.
// A fresh record holds the first-run values, so a key missing from the file takes them (灵气 2000, level 1).
struct Data {
    std::string LingQi = "2000";  // decimal string
    std::string ZhanLi = "0";  // decimal string
    float LiangJie = 0;
    int Worlds = 0;
    std::string BenYuan = "0";  // decimal string
    int LeveL = 1;
    int KongJian = 0;
    int ZhiBaoSum = 0;
    TD_JSON_FIELDS(LingQi, ZhanLi, LiangJie, Worlds, BenYuan, LeveL, KongJian, ZhiBaoSum)

    // The record a new game starts with.
    static Data FirstRun() { return Data{"2000", "0", 0, 0, "0", 1, 0, 0}; }
};

}  // namespace td
