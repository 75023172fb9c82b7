// A number the game could never have written (out of its bounds), a number beyond the double range, a string
// that is not UTF-8 or a value nested too deep costs that field only: it takes its first-run value, every other
// field is kept, the file is kept aside and the player is told.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/AllData.h"
#include "state/DongTianList.h"
#include "state/LoginData.h"
#include "state/OwnAllData.h"
#include "state/SaveNotices.h"
#include "state/SaveRecovery.h"
#include "state/ShengLing.h"
#include "state/ZhiBaoList.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Good records, each with values a first run would not have, so "kept" is seen.
std::string GoodPlayer() {
    // The cases further down find these values by their written form, such as "LingQi":"5000" or
    // "LiangJie":40.5, so a value changed here has to be changed in their search texts too.
    Data d = Data::FirstRun();
    d.LingQi = "5000";
    d.LiangJie = 40.5f;
    d.Worlds = 7;
    d.LeveL = 12;
    return json::Write(d);
}
std::string GoodLogin() {
    LoginData d = LoginData::FirstRun("2026-12-23 09:00:00");
    // A first run has 3 here, which is what the ciyuanNum case expects after the reset. The other
    // fields keep their first-run values, and the cases search for two of them, lingqiCost 500 and
    // renwuTimer 180.
    d.ciyuanNum = 2;
    return json::Write(d);
}
std::string GoodInventory() {
    OwnAllData d = OwnAllData::FirstRun();
    d.jinghuaLevel2 = 6;
    // These 2 count towards a total: with mingzhongLevel1 changed to 17 the sum is 19, and it is
    // this field that gets reset.
    d.mingzhongLevel3 = 2;
    return json::Write(d);
}
// One treasure serves the roster and both treasure lists, so its text can occur more than once in
// a file. A case that means one list has to include that list's key in its search text.
ZhiBao Treasure() { return ZhiBao{"青霜剑", "赐福至宝", 2, 4, "后天灵宝", 3}; }
std::string GoodRoster() {
    // One race with one treasure and one entry in ownQiangZhe is enough to give every nested path
    // the roster cases name, such as ShengLingList[0].ownQiangZhe[0].lv.
    auto race = std::make_shared<ShengLing>();
    race->name = "人族";
    race->LeveL = 3;
    race->AllSum = "10000";
    race->picNumber = 5;
    race->lvName = "1";
    race->fuzeZhiBao = std::make_shared<ZhiBao>(Treasure());
    race->jingJieNums = {"10000", "0", "0", "0", "0", "0", "0", "0"};
    race->ownQiangZhe.push_back(QiangZhe{{2, "剑仙", 5}});
    AllShengLingManagers roster;
    roster.ShengLingList.push_back(race);
    return json::Write(roster);
}
std::string GoodTreasures() {
    ZhiBaoList list;
    list.zhibaoSumList.push_back(Treasure());
    list.zhibaoOwnList.push_back(std::make_shared<ZhiBao>(Treasure()));
    return json::Write(list);
}
std::string GoodCaves() {
    DongTianList list;
    list.dongTianOwnList.push_back(DongTian{"青竹洞天", "灵气加成", 2, 0, 1000, "1", 0, 10});
    return json::Write(list);
}

// Changes the first match only and returns the new text. A search text that is not found fails the
// test, as the case would otherwise run on an undamaged record; the text then comes back
// unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SaveBoundsTest : public GameFixture {
protected:
};

// Each case starts a game on a folder with one record in it, that record having one changed value.
// The log, the copy kept aside and the tip are checked first, then a save-all shows what the game
// now holds for the field and for a neighbour.
TEST_F(SaveBoundsTest, AValueOutOfItsBoundsCostsOnlyThatField) {
    // The damage comes in several kinds: below the lower bound, above the upper one, 1e400 which
    // no double can hold, bytes that are not UTF-8, and 300 nested arrays. In the case with 17 the
    // changed field and the named one differ: 17 is accepted alone, and the total only passes the
    // cap when mingzhongLevel3 is added.
    const struct {
        const char* file;
        std::string text;
        const char* field;  // as the log names it
        const char* reset;  // what the next save writes for it
        const char* kept;   // another field, as saved before
    } cases[] = {
        {"AllDate.json", Replaced(GoodPlayer(), R"("LingQi":"5000")", R"("LingQi":"-5")"), "LingQi",
         R"("LingQi":"2000")", R"("LeveL":12)"},
        {"AllDate.json", Replaced(GoodPlayer(), R"("LeveL":12)", R"("LeveL":-1)"), "LeveL", R"("LeveL":1,)",
         R"("LingQi":"5000")"},
        {"AllDate.json", Replaced(GoodPlayer(), R"("LiangJie":40.5)", R"("LiangJie":1e400)"), "LiangJie",
         R"("LiangJie":0.0)", R"("Worlds":7)"},
        {"AllDate.json", Replaced(GoodPlayer(), R"("LiangJie":40.5)", R"("LiangJie":250)"), "LiangJie",
         R"("LiangJie":0.0)", R"("LeveL":12)"},
        {"LoginData.json", Replaced(GoodLogin(), R"("lingqiCost":500)", R"("lingqiCost":-5)"), "lingqiCost",
         R"("lingqiCost":500)", R"("ciyuanNum":2)"},
        {"LoginData.json", Replaced(GoodLogin(), R"("ciyuanNum":2)", R"("ciyuanNum":-1)"), "ciyuanNum",
         R"("ciyuanNum":3)", R"("lingqiCost":500)"},
        {"LoginData.json", Replaced(GoodLogin(), R"("renwuTimer":180)", R"("renwuTimer":-1000000000)"), "renwuTimer",
         R"("renwuTimer":180)", R"("ciyuanNum":2)"},
        {"MingZhong.json", Replaced(GoodInventory(), R"("mingzhongLevel1":0)", R"("mingzhongLevel1":2000000000)"),
         "mingzhongLevel1", R"("mingzhongLevel1":0)", R"("jinghuaLevel2":6)"},
        {"MingZhong.json", Replaced(GoodInventory(), R"("mingzhongLevel1":0)", R"("mingzhongLevel1":17)"),
         "mingzhongLevel3", R"("mingzhongLevel3":0)", R"("mingzhongLevel1":17)"},  // 19 seeds: past the cap
        {"MingZhong.json", Replaced(GoodInventory(), R"("zhaohuaLv":1)", R"("zhaohuaLv":0)"), "zhaohuaLv",
         R"("zhaohuaLv":1)", R"("jinghuaLevel2":6)"},
        {"AllShengLing.json", Replaced(GoodRoster(), R"("picNumber":5)", R"("picNumber":-7)"),
         "ShengLingList[0].picNumber", R"("picNumber":0)", R"("LeveL":3)"},
        {"AllShengLing.json", Replaced(GoodRoster(), R"("picNumber":5)", R"("picNumber":99999)"),
         "ShengLingList[0].picNumber", R"("picNumber":0)", R"("LeveL":3)"},
        {"AllShengLing.json", Replaced(GoodRoster(), R"("LeveL":3)", R"("LeveL":-1)"), "ShengLingList[0].LeveL",
         R"("LeveL":1)", R"("picNumber":5)"},
        {"AllShengLing.json", Replaced(GoodRoster(), R"([{"lv":2,"name":"剑仙")", R"([{"lv":-3,"name":"剑仙")"),
         "ShengLingList[0].ownQiangZhe[0].lv", R"([{"lv":1,"name":"剑仙")", R"("picNumber":5)"},
        {"AllShengLing.json", Replaced(GoodRoster(), R"("name":"人族")", "\"name\":\"\xff\xfe\""),
         "ShengLingList[0].name", R"("name":"")", R"("picNumber":5)"},
        {"AllShengLing.json",
         Replaced(GoodRoster(), R"("ownQiangZhe":[{"lv":2,"name":"剑仙","effect":5}])",
                  "\"ownQiangZhe\":" + std::string(300, '[') + std::string(300, ']')),
         "ShengLingList[0].ownQiangZhe", R"("ownQiangZhe":[])", R"("picNumber":5)"},
        {"ZhiBaoList.json", Replaced(GoodTreasures(), R"("zhibaoOwnList":[{"name":"青霜剑","type":"赐福至宝","level":2)",
                                     R"("zhibaoOwnList":[{"name":"青霜剑","type":"赐福至宝","level":-3)"),
         "zhibaoOwnList[0].level", R"("zhibaoOwnList":[{"name":"青霜剑","type":"赐福至宝","level":1)",
         R"("zhibaoSumList":[{"name":"青霜剑","type":"赐福至宝","level":2)"},
        {"DongTianList.json", Replaced(GoodCaves(), R"("lv":2)", R"("lv":1000000000)"), "dongTianOwnList[0].lv",
         R"("lv":1)", R"("effect":1000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        // Exactly one copy kept aside is expected below, so nothing from the case before may
        // remain in the folder.
        EmptyFolder();
        dir.Write(c.file, c.text);
        // The capture has to exist before Start, because the damage is logged while the records
        // load.
        LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        Start();
        Frame(1.0f / 60, 3);
        // Counts such as 2000000000 must be turned down before anything loops over them; a loop of
        // that length would show up as time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "no work per count";
        EXPECT_TRUE(log.Contains(std::string(c.file) + " 的 " + c.field)) << "the log names the file and the field";
        EXPECT_EQ(CorruptCopies(c.file).size(), 1u);
        EXPECT_TRUE(TipShows(SaveNotices::kFieldsReset));
        // The reset value is in memory only until a save. This one rewrites the file, so the two
        // searches below read what the game holds and not the damaged text.
        GameManagers::instance->SaveData();
        const std::string saved = dir.Read(c.file);
        // The search takes any matching piece of the file, which is why the LeveL case ends its
        // text with a comma: "LeveL":1 alone would also match the old 12.
        EXPECT_NE(saved.find(c.reset), std::string::npos) << saved;
        EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
    }
}

TEST_F(SaveBoundsTest, AMissingLingQiIsTheFirstRunAmountAndNoDamage) {
    // The comma is removed along with the key, so the text stays valid JSON and the only
    // difference is the absent field.
    dir.Write("AllDate.json", Replaced(GoodPlayer(), R"("LingQi":"5000",)", ""));
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(UIManagers::instance->lingQi, 2000);
    // Level 12 comes from the file, which shows that the rest of the record was loaded and not
    // replaced by a first run.
    EXPECT_EQ(UIManagers::instance->level, 12);
    // An absent key takes its default without a copy being kept aside, unlike a value that is
    // present but out of bounds.
    EXPECT_EQ(CorruptCopies("AllDate.json").size(), 0u);
}

TEST_F(SaveBoundsTest, WhatAFirstRunWritesFromTheShippedTablesIsWithinTheBounds) {
    Start();
    PassLoading();
    Close();
    // The capture starts after the first game has closed, so it holds only what the second start
    // says about the files the first one wrote.
    LogCapture log;
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_FALSE(log.Contains("存档字段已损坏"));
    // The whole folder is searched, so a copy kept aside for any record fails the test, not just
    // for the ones named in this file.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

TEST(SaveBoundsRecordTest, EveryFirstRunAndEveryGoodRecordIsWithinItsBounds) {
    // Loads a text without a game. The record is passed by value as the empty target to fill,
    // firstRun supplies the values for resets, and damaged collects the path of each field that
    // was reset, so an empty list means nothing was touched.
    auto clean = [](const std::string& text, auto record, const auto& firstRun) {
        std::vector<std::string> damaged;
        EXPECT_TRUE(SaveRecovery::Load(text, record, firstRun, damaged));
        EXPECT_TRUE(damaged.empty()) << (damaged.empty() ? "" : damaged.front()) << " in " << text;
    };
    clean(json::Write(Data::FirstRun()), Data{}, Data::FirstRun());
    // The text "x" stands where a time is given elsewhere, and the record must still load with no
    // damage.
    clean(json::Write(LoginData::FirstRun("x")), LoginData{}, LoginData::FirstRun("x"));
    clean(json::Write(OwnAllData::FirstRun()), OwnAllData{}, OwnAllData::FirstRun());
    clean(GoodPlayer(), Data{}, Data::FirstRun());
    clean(GoodLogin(), LoginData{}, LoginData::FirstRun("x"));
    clean(GoodInventory(), OwnAllData{}, OwnAllData::FirstRun());
    clean(GoodRoster(), AllShengLingManagers{}, AllShengLingManagers{});
    clean(GoodTreasures(), ZhiBaoList{}, ZhiBaoList{});
    clean(GoodCaves(), DongTianList{}, DongTianList{});
}

TEST(SaveBoundsRecordTest, ABestowedTreasureOutOfBoundsIsNamedByItsPath) {
    AllShengLingManagers roster;
    std::vector<std::string> damaged;
    // Two fields of one nested object are damaged together. Load still returns true, since the
    // record as a whole can be read.
    ASSERT_TRUE(SaveRecovery::Load(Replaced(GoodRoster(), R"("level":2,"lv":4,)", R"("level":7,"lv":-3,)"), roster,
                                   AllShengLingManagers{}, damaged));
    // The vectors are compared in order, so level has to be reported before lv, each with the full
    // path from the top of the record.
    EXPECT_EQ(damaged, (std::vector<std::string>{"ShengLingList[0].fuzeZhiBao.level", "ShengLingList[0].fuzeZhiBao.lv"}));
    ASSERT_TRUE(roster.ShengLingList.at(0)->fuzeZhiBao);
    // The good record has 2 and the damaged text 7, so 1 can only be the reset value. The picture
    // index next to it keeps its 3.
    EXPECT_EQ(roster.ShengLingList[0]->fuzeZhiBao->level, 1);
    EXPECT_EQ(roster.ShengLingList[0]->fuzeZhiBao->imgIndex, 3);
}

}  // namespace
}  // namespace td::test
