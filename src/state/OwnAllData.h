/*
 * Stores the inventory as flat integers, one for each item kind and grade, so each value is its
 * own key in the file. Everything defaults to 0, and FirstRun raises only selected fields for a
 * new game.
 */
#pragma once
#include "engine/JsonRecord.h"

namespace td {

// The resource inventory on disk, "MingZhong.json": seeds, the three materials, law levels and prices, ores.
struct OwnAllData {
    int mingzhongLevel1 = 0, mingzhongLevel2 = 0, mingzhongLevel3 = 0, mingzhongLevel4 = 0, mingzhongLevel5 = 0,
        mingzhongLevel6 = 0;
    int jinghuaLevel1 = 0, jinghuaLevel2 = 0, jinghuaLevel3 = 0, jinghuaLevel4 = 0, jinghuaLevel5 = 0,
        jinghuaLevel6 = 0;
    int lingzhiLevel1 = 0, lingzhiLevel2 = 0, lingzhiLevel3 = 0, lingzhiLevel4 = 0, lingzhiLevel5 = 0,
        lingzhiLevel6 = 0;
    int yihuoLevel1 = 0, yihuoLevel2 = 0, yihuoLevel3 = 0, yihuoLevel4 = 0, yihuoLevel5 = 0, yihuoLevel6 = 0;
    int zhaohuaLv = 0, liliangLv = 0, yunyuLv = 0, lunhuiLv = 0;
    int costYiZhi1 = 0, costYiZhi2 = 0, costYiZhi3 = 0, costYiZhi4 = 0;
    int dibaoMatNum1 = 0, dibaoMatNum2 = 0, dibaoMatNum3 = 0, dibaoMatNum4 = 0, dibaoMatNum5 = 0, dibaoMatNum6 = 0;
    // A field has to be named in this list as well as declared above to take part in saving and
    // loading.
    TD_JSON_FIELDS(mingzhongLevel1, mingzhongLevel2, mingzhongLevel3, mingzhongLevel4, mingzhongLevel5,
                   mingzhongLevel6, jinghuaLevel1, jinghuaLevel2, jinghuaLevel3, jinghuaLevel4, jinghuaLevel5,
                   jinghuaLevel6, lingzhiLevel1, lingzhiLevel2, lingzhiLevel3, lingzhiLevel4, lingzhiLevel5,
                   lingzhiLevel6, yihuoLevel1, yihuoLevel2, yihuoLevel3, yihuoLevel4, yihuoLevel5, yihuoLevel6,
                   zhaohuaLv, liliangLv, yunyuLv, lunhuiLv, costYiZhi1, costYiZhi2, costYiZhi3, costYiZhi4,
                   dibaoMatNum1, dibaoMatNum2, dibaoMatNum3, dibaoMatNum4, dibaoMatNum5, dibaoMatNum6)

    static OwnAllData FirstRun() {
        OwnAllData d;
        // A new game has one of each material at grade 1. Seeds, ores and the higher grades are
        // not touched and stay 0.
        d.jinghuaLevel1 = d.lingzhiLevel1 = d.yihuoLevel1 = 1;
        // Levels and prices begin at 1, whereas a default-built record has them at 0, so a new
        // game must start from FirstRun and not from an empty OwnAllData.
        d.zhaohuaLv = d.liliangLv = d.yunyuLv = d.lunhuiLv = 1;
        d.costYiZhi1 = d.costYiZhi2 = d.costYiZhi3 = d.costYiZhi4 = 1;
        return d;
    }
};

}  // namespace td
