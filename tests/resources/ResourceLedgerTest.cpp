// Saves that name treasures or cave heavens the tables no longer have, treasures held twice or held as copies.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "resources/ResourceFixture.h"
#include "resources/ResourceLedger.h"
#include "state/CSVTest.h"

namespace td::test {
namespace {

ZhiBao Row(const std::string& name, const std::string& type, int level) { return ZhiBao{name, type, level, 1, "后天灵宝", 0}; }

TEST(ResourceLedgerRules, OwnedTreasuresTheTableNoLongerHasAreSkippedTheRestKept) {
    ZhiBaoList record;
    record.zhibaoSumList = {Row("青霜剑", "赐福至宝", 1), Row("紫金葫芦", "气运至宝", 1)};
    // One of the five survives. 失传之宝 is not in the table, the third entry repeats the first, the
    // fourth has a known name but level 9 where the table has 1, and the last is null. Name and
    // level must therefore both match, and a treasure is owned once.
    record.zhibaoOwnList = {std::make_shared<ZhiBao>(Row("青霜剑", "赐福至宝", 1)),
                            std::make_shared<ZhiBao>(Row("失传之宝", "赐福至宝", 2)),
                            std::make_shared<ZhiBao>(Row("青霜剑", "赐福至宝", 1)),
                            std::make_shared<ZhiBao>(Row("紫金葫芦", "气运至宝", 9)), nullptr};
    // The capture has to exist before the call, or the line about the skipped treasure would be
    // missed.
    LogCapture log;
    ResourceLedger::KeepKnownTreasures(record);
    ASSERT_EQ(record.zhibaoOwnList.size(), 1u);
    EXPECT_EQ(record.zhibaoOwnList[0]->name, "青霜剑");
    EXPECT_TRUE(log.Contains("至宝表中已没有失传之宝, 已跳过"));
}

TEST(ResourceLedgerRules, CaveHeavensTheTableNoLongerHasAreSkipped) {
    DongTianList record;
    record.dongTianAllList = {DongTian{"青竹洞天", "灵气加成", 1, 0, 1000, "1", 0, 10}};
    record.dongTianList1 = {DongTian{"旧洞天", "灵气加成", 1, 0, 1000, "1", 0, 10}};
    // The second and third entries fall for different reasons: one is unknown to dongTianAllList,
    // the other repeats the first. dongTianList1 is held to the same table.
    record.dongTianOwnList = {record.dongTianAllList[0], DongTian{"旧洞天", "灵气加成", 1, 0, 1000, "1", 0, 10},
                              record.dongTianAllList[0]};
    ResourceLedger::KeepKnownCaves(record);
    EXPECT_TRUE(record.dongTianList1.empty());
    ASSERT_EQ(record.dongTianOwnList.size(), 1u);
    EXPECT_EQ(record.dongTianOwnList[0].name, "青竹洞天");
}

TEST(ResourceLedgerRules, HoldersPointAtTheOwnedTreasureAndEachTreasureHasOneHolder) {
    ZhiBaoList record;
    auto sword = std::make_shared<ZhiBao>(Row("青霜剑", "赐福至宝", 1));
    auto gourd = std::make_shared<ZhiBao>(Row("紫金葫芦", "气运至宝", 1));
    record.zhibaoOwnList = {sword, gourd};
    auto race = [](const std::string& name) {
        auto r = std::make_shared<ShengLing>();
        r->name = name;
        return r;
    };
    auto a = race("甲族"), b = race("乙族"), c = race("丙族");
    a->fuzeZhiBao = std::make_shared<ZhiBao>(*sword);               // a copy
    b->fuzeZhiBao = std::make_shared<ZhiBao>(*sword);               // held twice
    c->fuzeZhiBao = std::make_shared<ZhiBao>(*gourd);               // a fortune treasure in the blessing slot
    c->qiyunZhiBao = std::make_shared<ZhiBao>(Row("失传之宝", "气运至宝", 1));  // no longer owned
    std::vector<std::shared_ptr<ShengLing>> roster{a, b, c};
    // Holders are matched by what the treasure is and then pointed at the owned object itself,
    // which is why b is compared with sword and not with its copy. a and b both claim it, and the
    // later one in the roster keeps it. c's gourd is owned but of the wrong type for its slot: it
    // is cleared, not moved to the fortune slot.
    ResourceLedger::TieHolders(roster, record);
    EXPECT_EQ(a->fuzeZhiBao, nullptr);
    EXPECT_EQ(b->fuzeZhiBao, sword);
    EXPECT_EQ(c->fuzeZhiBao, nullptr);
    EXPECT_EQ(c->qiyunZhiBao, nullptr);
}

class ResourceLedgerTest : public ResourceFixture {};

TEST_F(ResourceLedgerTest, ADamagedSaveLoadsWithoutTheUnknownEntriesAndKeepsTheRest) {
    Close();
    dir.Write("ZhiBaoList.json",
              R"({"zhibaoSumList":[{"name":"青霜剑","type":"赐福至宝","level":1,"lv":1,"typeLv":"后天灵宝","imgIndex":0}],)"
              R"("zhibaoList1":[{"name":"青霜剑","type":"赐福至宝","level":1,"lv":1,"typeLv":"后天灵宝","imgIndex":0}],)"
              R"("zhibaoOwnList":[{"name":"青霜剑","type":"赐福至宝","level":1,"lv":4,"typeLv":"后天灵宝","imgIndex":0},)"
              R"({"name":"失传之宝","type":"赐福至宝","level":7,"lv":1,"typeLv":"?","imgIndex":99}]})");
    dir.Write("AllShengLing.json",
              R"({"ShengLingList":[{"name":"人族","lvName":"1","jingJieNums":["100","0","0","0","0","0","0","0"],)"
              R"("fuzeZhiBao":{"name":"青霜剑","type":"赐福至宝","level":1,"lv":1,"typeLv":"后天灵宝","imgIndex":0},)"
              R"("qiyunZhiBao":{"name":"失传之宝","type":"气运至宝","level":7,"lv":1,"typeLv":"?","imgIndex":99}}]})");
    Begin();
    const auto& owned = CSVTest::instance->zhibaoAllList.zhibaoOwnList;
    ASSERT_EQ(owned.size(), 1u);
    // The table entry and the race's copy both say lv 1 while the owned entry says 4. The owned
    // entry wins, so an upgrade is not lost on loading, and the race then shares that very object.
    EXPECT_EQ(owned[0]->lv, 4);
    ASSERT_EQ(Roster().size(), 1u);
    EXPECT_EQ(Roster()[0]->fuzeZhiBao, owned[0]);
    EXPECT_EQ(Roster()[0]->qiyunZhiBao, nullptr);
    // The screens open on it.
    OpenPanel(PanelId::ZhiBao);
    Frame();
    EXPECT_EQ(Text("ZhiBaoPanel/FuZePanel/contentPos/Content/ZhiBaoPanelPre_0/shangciTxt"),
              "赏赐 " + CloneManager::JudgeLvDecideColor(1, "人族"));
}

}  // namespace
}  // namespace td::test
