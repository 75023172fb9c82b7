#pragma once
#include <cstdint>
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// The player's history, "TongJi.json": what the statistics screen shows. Only ever counted up; a new game, a
// missing file or an unreadable one starts every count at 0.
struct TongJi {
    std::int64_t playSeconds = 0;  // time played, whole seconds
    std::int64_t lingQiSum = 0;    // spiritual energy earned in all
    int zhongZuNum = 0;            // new races born of breeding
    int yunYuNum = 0;              // breedings paid for
    int kaiTianNum = 0;            // tournaments fought to the final
    std::string kaiTianWinner;     // the last tournament's champion race
    int tianJieNum = 0;            // tribulations weathered
    int tianMoWin = 0;             // demon invasions repelled
    int tianMoLose = 0;            // demon invasions lost
    int tunShiNum = 0;             // planets devoured
    std::int64_t maxZhanLi = 0;    // the largest total combat power seen
    TD_JSON_FIELDS(playSeconds, lingQiSum, zhongZuNum, yunYuNum, kaiTianNum, kaiTianWinner, tianJieNum, tianMoWin,
                   tianMoLose, tunShiNum, maxZhanLi)

    static constexpr const char* kFile = "TongJi.json";
};

}  // namespace td
