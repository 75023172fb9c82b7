// A new game on an empty data folder: every save file is created with its first-run record.
#include <gtest/gtest.h>

#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Starts the game on an empty folder and looks at the result from three sides: the exact text of
// the files written, the values the managers took over, and the treasure and cave-heaven lists
// built from the shipped tables. The tests run three frames after Start() before they check
// anything, so loading and the first writes must be done by then.
class FirstRunTest : public GameFixture {};

// Comparing whole texts fixes the member order, the spacing and the number format as well as the
// values: LiangJie must be written as 0.0, and LingQi as a quoted decimal string while LeveL is a
// plain integer. A new member or a changed start value in one of these records needs the same
// change here.
TEST_F(FirstRunTest, WritesEveryFirstRunFileByteForByte) {
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(dir.Read("AllDate.json"),
              R"({"LingQi":"2000","ZhanLi":"0","LiangJie":0.0,"Worlds":0,"BenYuan":"0","LeveL":1,"KongJian":0,"ZhiBaoSum":0})");
    // outOnlineTime is a fixed text in this comparison, so it holds only while each run writes the
    // same time.
    EXPECT_EQ(dir.Read("LoginData.json"),
              R"({"lookGGgetNum":0,"GGtimerNum":0,"GGtimer":0,"todayLogin":0,"todayLookGGNum":0,"isTimeOver":false,)"
              R"("isLookGGget":false,"kaitianTimer":0,"isOpenKaiTian":false,"isOpenBg":true,"ciyuanNum":3,)"
              R"("ciyuanTimer":0,"lingqiCost":500,"lingqiTime":120,"outOnlineTime":"2026-12-23 10:00:00",)"
              R"("yunYULingQiCost":1000,"frist":0,"eventFrist":0,"tianmoFrist":0,"tianmoNum":0,"renwuTimer":180,)"
              R"("isOpenRw":false,"requestZl":"100000","wulingTimer":0})");
    // The first race has all its 10000 beings in the first of eight realms, so AllSum equals that
    // one count. The two treasure links are written as null, not left out.
    EXPECT_EQ(dir.Read("AllShengLing.json"),
              R"({"ShengLingList":[{"name":"人族","LeveL":1,"AllZhanLi":"10000","AllSum":"10000","QiangZhe":0,)"
              R"("QiWu":0,"MiFa":0,"XieMai":0,"picNumber":0,"lvName":"1","fuzeZhiBao":null,"qiyunZhiBao":null,)"
              R"("jingJieNums":["10000","0","0","0","0","0","0","0"],"ownQiangZhe":[],"ownQiWu":[],"ownMiFa":[],)"
              R"("ownXueMai":[]}]})");
    // The same entry must appear twice, once in the flat list and once in the dictionary under its
    // race's name, so it is built once and used for both.
    const std::string entry = R"({"name":"人族","qiangzhe":"天才","qiwu":"挖煤","mifa":"秘法","xuemai":"嗯嗯"})";
    EXPECT_EQ(dir.Read("QiangZhe.json"), "{\"allChakan\":[" + entry + "],\"dic\":{\"人族\":[" + entry + "]}}");
    EXPECT_EQ(dir.Read("MingZhong.json"),
              R"({"mingzhongLevel1":0,"mingzhongLevel2":0,"mingzhongLevel3":0,"mingzhongLevel4":0,)"
              R"("mingzhongLevel5":0,"mingzhongLevel6":0,"jinghuaLevel1":1,"jinghuaLevel2":0,"jinghuaLevel3":0,)"
              R"("jinghuaLevel4":0,"jinghuaLevel5":0,"jinghuaLevel6":0,"lingzhiLevel1":1,"lingzhiLevel2":0,)"
              R"("lingzhiLevel3":0,"lingzhiLevel4":0,"lingzhiLevel5":0,"lingzhiLevel6":0,"yihuoLevel1":1,)"
              R"("yihuoLevel2":0,"yihuoLevel3":0,"yihuoLevel4":0,"yihuoLevel5":0,"yihuoLevel6":0,"zhaohuaLv":1,)"
              R"("liliangLv":1,"yunyuLv":1,"lunhuiLv":1,"costYiZhi1":1,"costYiZhi2":1,"costYiZhi3":1,)"
              R"("costYiZhi4":1,"dibaoMatNum1":0,"dibaoMatNum2":0,"dibaoMatNum3":0,"dibaoMatNum4":0,)"
              R"("dibaoMatNum5":0,"dibaoMatNum6":0})");
    // Only the existence of these two files is checked here; the lists behind them are checked
    // through CSVTest in the last test.
    EXPECT_TRUE(dir.Exists("ZhiBaoList.json"));
    EXPECT_TRUE(dir.Exists("DongTianList.json"));
}

TEST_F(FirstRunTest, AppliesTheFirstRunValues) {
    Start();
    Frame(1.0f / 60, 3);
    const UIManagers& ui = *UIManagers::instance;
    EXPECT_EQ(ui.lingQi, 2000);
    EXPECT_EQ(ui.benYuan, 0);
    EXPECT_EQ(ui.level, 1);
    EXPECT_EQ(AllData::instance->world, "小世界");
    EXPECT_EQ(AllData::instance->firstLeveL, 10);
    EXPECT_EQ(CSVTest::instance->names, std::vector<std::string>{"人族"});
    // These are the six jinghuaLevel values of MingZhong.json in order: only the first starts at
    // 1.
    EXPECT_EQ(CloneManager::instance->jinghuaLevelNum, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CloneManager::instance->fazheLv, (std::vector<int>{1, 1, 1, 1}));
    // The spawner's first batch starts once the player record is applied.
    EXPECT_EQ(CloneManager::instance->batchesStarted, 1);
}

// The expected tier sizes 4, 4, 6, 10, 10 and 10 add up to the 44 entries of the full list, so a
// table row lost or put in the wrong tier shows up. Tiers count from 1, hence the t - 1 when
// indexing the array.
TEST_F(FirstRunTest, BuildsTreasureAndCaveHeavenRecordsFromTheShippedTables) {
    Start();
    Frame(1.0f / 60, 3);
    const ZhiBaoList& z = CSVTest::instance->zhibaoAllList;
    EXPECT_EQ(z.zhibaoSumList.size(), 44u);
    const std::size_t tierSizes[] = {4, 4, 6, 10, 10, 10};
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(CSVTest::instance->zhibaoAllList.Tier(t).size(), tierSizes[t - 1]) << "treasure tier " << t;
        EXPECT_EQ(CSVTest::instance->dongtianAllList.Tier(t).size(), 4u) << "cave-heaven tier " << t;
        for (const DongTian& d : CSVTest::instance->dongtianAllList.Tier(t))
            EXPECT_EQ(d.worldLv, std::to_string(t));
    }
    // The full list describes treasures that exist in the game; a new player owns none of them
    // yet.
    EXPECT_TRUE(z.zhibaoOwnList.empty());
}

}  // namespace
}  // namespace td::test
