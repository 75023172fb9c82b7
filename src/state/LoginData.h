/*
 * Carries the saved daily counters and timers as plain values, with two different starting states.
 * A default-built record is nearly all zeros, while FirstRun sets the costs, times and limits a
 * new game needs. LoginGGData owns the live copy, fills it from the file or from FirstRun, and
 * clears part of it each day.
 */
#pragma once
#include <string>

#include "engine/JsonRecord.h"

namespace td {

// The daily and timer record, "LoginData.json". Times are whole seconds.
struct LoginData {
    // The fields from here to isLookGGget are the ones LoginGGData::DailyReset clears; a new daily
    // field must be added there too.
    int lookGGgetNum = 0;
    int GGtimerNum = 0;
    int GGtimer = 0;
    int todayLogin = 0;
    int todayLookGGNum = 0;
    bool isTimeOver = false;
    bool isLookGGget = false;
    int kaitianTimer = 0;
    bool isOpenKaiTian = false;
    bool isOpenBg = false;
    int ciyuanNum = 0;
    int ciyuanTimer = 0;
    int lingqiCost = 0;
    int lingqiTime = 0;
    std::string outOnlineTime;
    int yunYULingQiCost = 0;
    int frist = 0;
    int eventFrist = 0;
    int tianmoFrist = 0;
    int tianmoNum = 0;
    int renwuTimer = 0;
    bool isOpenRw = false;
    std::string requestZl = "0";  // decimal string
    int wulingTimer = 0;
    TD_JSON_FIELDS(lookGGgetNum, GGtimerNum, GGtimer, todayLogin, todayLookGGNum, isTimeOver, isLookGGget,
                   kaitianTimer, isOpenKaiTian, isOpenBg, ciyuanNum, ciyuanTimer, lingqiCost, lingqiTime,
                   outOnlineTime, yunYULingQiCost, frist, eventFrist, tianmoFrist, tianmoNum, renwuTimer, isOpenRw,
                   requestZl, wulingTimer)

    // The record a new game starts with; `now` is the local time of creation.
    static LoginData FirstRun(std::string now) {
        // Starts from the member defaults, so anything not set below stays 0, false or empty.
        LoginData d;
        d.isOpenBg = true;
        d.ciyuanNum = 3;
        d.lingqiCost = 500;
        d.lingqiTime = 120;
        d.outOnlineTime = std::move(now);
        d.yunYULingQiCost = 1000;
        d.renwuTimer = 180;
        d.requestZl = "100000";
        return d;
    }
};

}  // namespace td
