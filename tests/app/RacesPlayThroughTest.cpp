// Scripted play-throughs of the races' loop: breeding, inspecting and levelling races, buying a world level and a
// law, and a whole tournament, replayed through --play and checked against what the player reads (--dump-texts).
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "state/ShengLing.h"
#include "support/PlayThrough.h"

namespace td {
namespace {

// Taps whichever result pop-up of the breeding screen opened.
const std::string kCloseBreeding =
    "YunYuPanel/benYuanCloseBtn|YunYuPanel/fuZheShengLingCloseBtn|YunYuPanel/closeYunyu|YunYuPanel/qishiclosebtn|"
    "YunYuPanel/xuemaiclosebtn";

// Plays timed tap scripts through whole game sessions, then compares the texts each session
// returns, and at times the save files, with expected values. Sessions of one test share the data
// folder, so a later one carries on from what an earlier one saved. Tests that need more than the
// guide leaves behind edit the JSON saves between two sessions, after the guide has written them
// and before the next session loads them. The clock given to a follow-up session lies past the end
// of the one before it.
class RacesPlayThroughTest : public test::PlayThrough {
protected:
    // Hides the base class's Play, so the call inside has to name the base. An empty script makes
    // no taps, and `open` names the screen class to start on.
    Texts Play(const std::string& now, const std::string& script, float seconds, const std::string& open = "") {
        return PlayThrough::Play(now, script, seconds, open, 11);
    }
    // The first run with its guide, to the world refresh that ends it.
    void FinishTheGuide() {
        Play("2026-12-23 10:00:00",
             "5 press LinqQiAdd\n"
             "6 tap yunYuBtn\n"
             "7.5 tap YunYuPanel/btn_0\n"
             "8 tap " + kCloseBreeding + "\n"
             "8.5 tap tianCaiBtn\n"
             "9 tap TianCaiPanel/closeBtn\n"
             "10 tap ciYuanBtn\n",
             10.5f);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // Swaps the first exact match only. It suits values without quotes, such as true and false,
    // which SetField cannot find. A missing match fails the test instead of leaving the save
    // silently unchanged.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = dir.Read("data/" + file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        dir.Write("data/" + file, text);
    }

    // Sets a decimal-string field of a save file.
    void SetField(const std::string& file, const std::string& key, const std::string& value) {
        std::string text = dir.Read("data/" + file);
        // The match includes the quote that opens the value, so for LingQi the replaced span
        // starts right after "LingQi":" and runs to the next quote. The old and new values may
        // therefore differ in length, but a number stored without quotes is not found.
        const std::string start = "\"" + key + "\":\"";
        const auto at = text.find(start);
        ASSERT_NE(at, std::string::npos) << key;
        const auto end = text.find('"', at + start.size());
        text.replace(at + start.size(), end - at - start.size(), value);
        dir.Write("data/" + file, text);
    }

};

TEST_F(RacesPlayThroughTest, APlayerBreedsThenInspectsTheirRaceAndIsToldOriginIsShort) {
    FinishTheGuide();
    // Enough to pay the 2000 that breeding costs here, while origin is left too low for the
    // level-up tapped last.
    SetField("AllDate.json", "LingQi", "5000");
    auto texts = Play("2026-12-23 10:00:20",
                      "5 tap yunYuBtn\n"
                      "6.5 tap YunYuPanel/btn_2\n"
                      "7 tap " + kCloseBreeding + "\n"
                      "7.5 tap shengLingBtn\n"
                      "8 tap ShengLingPanel/HumanPic_0\n"
                      "8.5 tap ChaKanPanel/upLvBtn\n",
                      9);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Read(texts, "yunYuCostTxt"), "3000灵气");
    // 5000 less the 2000 paid, plus what the world's income brought in meanwhile.
    const long left = std::stol(Read(texts, "lingQiTxt"));
    EXPECT_GE(left, 3000);
    // The upper bound matters too: had breeding charged nothing, at least 5000 would be left.
    EXPECT_LT(left, 4000);
    EXPECT_EQ(Read(texts, "ChaKanPanel/Frame/Header/names"), "人族");
    EXPECT_EQ(Read(texts, "ChaKanPanel/Frame/Header/costUplvTxt"), "10");
    EXPECT_EQ(Read(texts, "tupoRandoms_0"), "1.5%");
    EXPECT_EQ(Read(texts, "tupoRandoms_7"), "0.25%");
    EXPECT_EQ(Read(texts, "TextTip/Text"), "本源不足");
    EXPECT_EQ(Read(texts, "ChaKanPanel/Frame/Header/level"), "1");
}

TEST_F(RacesPlayThroughTest, AReturningPlayerEarnsWillBuysAWorldLevelAndALawAndLevelsARace) {
    FinishTheGuide();
    // One race level costs 10 origin, so 25 pays for it and leaves the 15 read below.
    SetField("AllDate.json", "BenYuan", "25");
    auto texts = Play("2026-12-23 10:00:20",
                      "5 tap shengLingBtn\n"
                      "5.5 key o\n"
                      "5.7 key o\n"
                      "6 tap ShengLingPanel/HumanPic_0\n"
                      "6.5 tap ChaKanPanel/upLvBtn\n"
                      "7 tap ChaKanPanel/closeIn\n"
                      "7.5 tap ShengLingPanel/closeBtn\n"
                      "8 tap shiJieBtn\n"
                      "8.5 tap ShiJiePanel/upLevelBtn\n"
                      "9 tap ShiJiePanel/closeBtn\n"
                      "9.5 tap faZeBtn\n"
                      "10 tap FaZhePanel/FaZhePre_1/upLvBtn\n",
                      10.5f);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Read(texts, "shiJieYiZhiTxt"), "198");
    EXPECT_EQ(Read(texts, "benYuanTxt"), "15");
    EXPECT_EQ(Read(texts, "FaZhePre_1/lvTxt"), "2级");
    EXPECT_EQ(Read(texts, "FaZhePre_1/descriTxt"), "所有生灵战力+20%");
    // Only the law that was tapped may rise; its neighbour stays at level 1.
    EXPECT_EQ(Read(texts, "FaZhePre_0/lvTxt"), "1级");
    EXPECT_NE(dir.Read("data/AllShengLing.json").find("\"LeveL\":2"), std::string::npos);
    // The world level was saved with the closing of the law screen.
    std::string saved = dir.Read("data/AllDate.json");
    EXPECT_NE(saved.find("\"LeveL\":2"), std::string::npos) << saved;
}

TEST_F(RacesPlayThroughTest, ATournamentIsPlayedToItsChampionAndTheCooldownStarts) {
    FinishTheGuide();
    AllShengLingManagers roster;
    const char* names[] = {"人族", "妖族", "兽族", "草木族"};
    for (int i = 0; i < 4; ++i) {
        auto race = std::make_shared<ShengLing>();
        race->name = names[i];
        race->lvName = "1";
        race->picNumber = i;
        // The first of the eight entries holds the race's whole number, and the two totals below
        // repeat it. With i = 3 the last race gets 4000 in all three, the highest of the four,
        // which makes the winner predictable.
        race->jingJieNums = {std::to_string(1000 * (i + 1)), "0", "0", "0", "0", "0", "0", "0"};
        race->AllZhanLi = std::to_string(1000 * (i + 1));
        race->AllSum = race->AllZhanLi;
        roster.ShengLingList.push_back(race);
    }
    // Replaces the whole roster the guide left, so these four races are the only ones saved when
    // the session starts.
    dir.Write("data/AllShengLing.json", json::Write(roster));
    Replace("LoginData.json", "\"isOpenKaiTian\":false", "\"isOpenKaiTian\":true");
    auto texts = Play("2026-12-23 10:00:20",
                      "5 tap kaiTianBtn\n"
                      "5.5 tap KaiTianPanel/shenzhuBtn\n"
                      "6 tap KaiTianPanel/resultPanelBtn\n"
                      "6.5 tap KaiTianPanel/shenzhuBtn\n",
                      11.5f);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // The two stronger races of their pairs met in the final, and the strongest of all won it.
    const std::string banner = Read(texts, "shengliTxt");
    // The expected text holds a backslash followed by the letter n, not a real line break.
    EXPECT_NE(banner.find("草木族获得胜利，\\n成为最强种族，获得天道恩赐"), std::string::npos) << banner;
    EXPECT_EQ(Read(texts, "kaiTianTxtPre_0/resultTxt"), "草木族新诞生凡胎境20000位");
    // Compares the beginning only, up to the bracket; what follows it is left open.
    EXPECT_EQ(Read(texts, "kaiTianTxtPre_1/resultTxt").rfind("草木族诞生强者[", 0), 0u);

    auto after = Play("2026-12-23 10:00:40", "5 tap KaiTianPanel/resultPanelBtn\n", 5);
    // The results are gone with the restart; the button counts nothing down yet.
    EXPECT_EQ(problems.size(), 1u);
    // Unlike the first tournament session, this one goes on past 11.5 seconds and closes the
    // results, after which the countdown is running.
    auto played = Play("2026-12-23 10:01:00",
                       "5 tap kaiTianBtn\n"
                       "5.5 tap KaiTianPanel/shenzhuBtn\n"
                       "6 tap KaiTianPanel/resultPanelBtn\n"
                       "6.5 tap KaiTianPanel/shenzhuBtn\n"
                       "11.5 tap KaiTianPanel/resultPanelBtn\n",
                       13.2f);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Read(played, "timeoverTxt").rfind("04:5", 0), 0u) << Read(played, "timeoverTxt");
    // Both checks match a prefix, so they allow a few seconds either way: 04:50 to 04:59 on screen
    // is 290 to 299 seconds in the save.
    EXPECT_NE(dir.Read("data/LoginData.json").find("\"kaitianTimer\":29"), std::string::npos);
}

TEST_F(RacesPlayThroughTest, EveryRacesScreenOpensByItsClassName) {
    struct Case {
        const char* screen;
        const char* suffix;  // a text the screen shows
        const char* text;
    };
    const Case cases[] = {
        {"YunYuPanel", "YunYuPanel/Frame/Title", "孕育生灵"},
        {"ShengLingPanel", "HumanPic_0/nameTxt", "人族"},
        {"ChaKanPanel", "ChaKanPanel/Frame/Header/names", "人族"},
        {"ShiJiePanel", "zhongQunNumTxt", "1"},
        {"RankingPanel", "shenglingInfoPre_0/nameTxt", "人族"},
        {"FaZhePanel", "FaZhePre_2/descriTxt", "孕育生灵时，11%机率孕育数量*2倍"},
        {"KaiTianPanel", "KaiTianPre_0/nameTxt", "人族"},
    };
    // The guide is not played first, so the expected texts are those of a new player. EXPECT lets
    // the remaining screens run after a mismatch, and the trace names the screen that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto texts = Play("2026-12-23 10:00:00", "", 5, c.screen);
        EXPECT_EQ(Read(texts, c.suffix), c.text);
    }
}

}  // namespace
}  // namespace td
