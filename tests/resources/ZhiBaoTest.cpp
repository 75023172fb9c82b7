// Earth and supreme treasures: forging by ore kind, duplicates returning origin, the sorted owned list, upgrades
// and their cap, the race chooser, bestow all and take all back, one holder per treasure, and the
// wondrous-object pop-up.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "resources/DiBaoPanel.h"
#include "resources/DiBaoSucceedPanel.h"
#include "resources/GetQiwuPanel.h"
#include "resources/ResourceFixture.h"
#include "resources/ShangCiChoosePanel.h"
#include "resources/ZhiBaoPanel.h"
#include "resources/ZhiBaoPanelPre.h"
#include "resources/ZhiBaoTab.h"
#include "sim/GameManagers.h"
#include "state/CSVTest.h"
#include "state/SlInfoData.h"

namespace td::test {
namespace {

std::string C(int lv, const std::string& s) { return CloneManager::JudgeLvDecideColor(lv, s); }

class TreasureFixture : public ResourceFixture {
protected:
    // Hands out the live lists of CSVTest, so assigning to Owned() replaces what the screens show.
    ZhiBaoList& Lists() { return CSVTest::instance->zhibaoAllList; }
    std::vector<std::shared_ptr<ZhiBao>>& Owned() { return Lists().zhibaoOwnList; }
    // level is the treasure's fixed tier, which sets the upgrade price; lv is what an upgrade
    // raises, up to 10.
    static std::shared_ptr<ZhiBao> Treasure(const std::string& name, const std::string& type, int level, int lv = 1) {
        return std::make_shared<ZhiBao>(ZhiBao{name, type, level, lv, "先天灵宝", 0});
    }
    bool Enabled(const std::string& path) { return game().GetScene().Find<Button>(path)->interactable; }
};

class DiBaoPanelTest : public TreasureFixture {
protected:
    void Open() {
        OpenPanel(PanelId::DiBao);
        Frame();
    }
    std::string Row(int i) { return "DiBaoPanel/DiBaoRow_" + std::to_string(i); }
};

TEST_F(DiBaoPanelTest, ACreateButtonNeedsOneOreMoreThanItsKind) {
    // Kind i costs i + 1 ores: one ore is enough for kind 0, while five of kind 5 fall one short.
    // The sixth unlocks the button, and the press spends all six and draws from zhibaoList6.
    Clone().dibaoNum = {1, 0, 0, 0, 0, 5};
    Open();
    EXPECT_TRUE(Enabled(Row(0) + "/chuangZhaoBtn"));
    EXPECT_FALSE(Enabled(Row(5) + "/chuangZhaoBtn"));
    EXPECT_EQ(Text(Row(5) + "/haveTxt"), "5个");
    Clone().dibaoNum[5] = 6;
    Frame();
    ASSERT_TRUE(Enabled(Row(5) + "/chuangZhaoBtn"));
    Force({0});
    Click(Row(5) + "/chuangZhaoBtn");
    EXPECT_EQ(Clone().dibaoNum[5], 0);
    ASSERT_EQ(Owned().size(), 1u);
    EXPECT_EQ(Owned()[0]->name, Lists().zhibaoList6[0].name);
    Click("DiBaoSucceedPanel/quitBtn");
    Click(Row(0) + "/chuangZhaoBtn");
    Click("DiBaoSucceedPanel/quitBtn");
    EXPECT_EQ(Clone().dibaoNum[0], 0);
    // Too few ores: a press does nothing.
    auto& panel = *game().World().FindScreen<DiBaoPanel>("DiBaoPanel");
    const std::size_t owned = Owned().size();
    // Calls the handler directly, since the disabled button must not be the sole guard; kind 0 has
    // no ore left after the press above.
    panel.ChuangZhaoBtn(0);
    EXPECT_EQ(Owned().size(), owned);
}

TEST_F(DiBaoPanelTest, TheCreationPopUpTellsTheNewTreasure) {
    Clone().dibaoNum = {0, 0, 3, 0, 0, 0};
    Open();
    const ZhiBao& drawn = Lists().zhibaoList3[1];
    Force({1});
    Click(Row(2) + "/chuangZhaoBtn");
    ASSERT_TRUE(Shown("DiBaoSucceedPanel"));
    EXPECT_EQ(Text("DiBaoSucceedPanel/typeTxt"), drawn.type);
    EXPECT_EQ(Text("DiBaoSucceedPanel/typeNameTxt"), drawn.typeLv);
    EXPECT_EQ(Text("DiBaoSucceedPanel/nameTxt"), C(3, drawn.name));
    // The drawn table row decides which text is right. For level 3 at upgrade level 1 a blessing
    // treasure gives 10 × 3 + 1 = 31 % power, a fortune treasure 3 % breakthrough chance.
    const std::string effect = drawn.type == "赐福至宝" ? "对应种族所有生灵战力+31%" : "对应种族所有生灵境界突破机率+3%";
    EXPECT_EQ(Text("DiBaoSucceedPanel/effectTxt"), effect);
    EXPECT_FALSE(Shown("DiBaoSucceedPanel/Frame/returnBenyuanImg"));
}

TEST_F(DiBaoPanelTest, ADuplicateKeepsTheListAndReturnsOriginWhileTheOresAreSpent) {
    Clone().dibaoNum = {0, 0, 0, 8, 0, 0};
    Open();
    Force({2});
    Click(Row(3) + "/chuangZhaoBtn");
    Click("DiBaoSucceedPanel/quitBtn");
    ASSERT_EQ(Owned().size(), 1u);
    const std::int64_t origin = Ui().benYuan;
    // The same draw again names a treasure already owned. Eight ores pay for two creations at 4
    // each, so the second still costs its ores; the list stays at one and 8 origin comes back.
    Force({2});
    Click(Row(3) + "/chuangZhaoBtn");
    EXPECT_EQ(Owned().size(), 1u);
    EXPECT_EQ(Clone().dibaoNum[3], 0);
    EXPECT_EQ(Ui().benYuan, origin + 8);
    EXPECT_TRUE(Shown("DiBaoSucceedPanel/Frame/returnBenyuanImg"));
    EXPECT_EQ(Text("DiBaoSucceedPanel/Frame/returnBenyuanImg/returnBenyuanTxt"), "返还8本源");
}

TEST_F(DiBaoPanelTest, NewTreasuresAreInsertedAfterEveryTreasureOfTheirLevelOrLower) {
    Owned() = {Treasure("一甲", "赐福至宝", 1), Treasure("二甲", "赐福至宝", 2), Treasure("三甲", "赐福至宝", 3)};
    // Each insertion relies on the list being in level order already. 二乙 of level 2 goes behind 二甲
    // and before 三甲, 六甲 finds nothing higher and goes to the end, and 一乙 lands behind 一甲.
    DiBaoPanel::SortAndAddOwnList(Treasure("二乙", "气运至宝", 2));
    DiBaoPanel::SortAndAddOwnList(Treasure("六甲", "气运至宝", 6));
    DiBaoPanel::SortAndAddOwnList(Treasure("一乙", "气运至宝", 1));
    std::vector<std::string> names;
    for (const auto& z : Owned()) names.push_back(z->name);
    EXPECT_EQ(names, (std::vector<std::string>{"一甲", "一乙", "二甲", "二乙", "三甲", "六甲"}));
}

TEST_F(DiBaoPanelTest, TheOreInformationSaysWhatItCreates) {
    Open();
    Click(Row(1) + "/roleImgBtn");
    // Ore kind 1 is shown as level 2, in the text and in the colour alike.
    EXPECT_EQ(Text("MingZhongInfo/roleInfoTxt"), "2级矿质，天道规模[中世界]时可探索收集，创造[后天至宝]时需要");
    EXPECT_EQ(Text("MingZhongInfo/roleNameTxt"), C(2, "玉铁"));
}

class ZhiBaoPanelTest : public TreasureFixture {
protected:
    ZhiBaoPanel& Panel() { return *game().World().FindScreen<ZhiBaoPanel>("ZhiBaoPanel"); }
    ZhiBaoPanel& Open() {
        OpenPanel(PanelId::ZhiBao);
        Frame();
        return Panel();
    }
    // place counts the cards of one tab, not the owned list: a gourd at Owned()[1] sits at place 0
    // of the fortune tab when the sword before it is a blessing treasure.
    std::string Card(const char* tab, int place) {
        return std::string("ZhiBaoPanel/") + tab + "/contentPos/Content/ZhiBaoPanelPre_" + std::to_string(place);
    }
    std::string Chooser(int place) {
        return "ShangCiChoosePanel/contentPos/Content/ShangCiBtnPre_" + std::to_string(place);
    }
};

TEST_F(ZhiBaoPanelTest, CardsShowTheirTreasureAndUpgradeUntilLevelTen) {
    Owned() = {Treasure("青霜剑", "赐福至宝", 3, 8), Treasure("紫金葫芦", "气运至宝", 1, 1)};
    // Enough for two upgrades at 30 each, 65 to 35 to 5. The 5 left over are then too little for
    // the gourd, whose upgrade costs 10.
    Ui().purse.Set(Currency::BenYuan, 65);
    Open();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/nameTxt"), C(3, "青霜剑"));
    // 10 for each of the 3 levels, plus 8 for lv.
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/effectTxt"), "对应种族所有生灵战力\n+38%");
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/upLvBtn/costBenYuanTxt"), "30");
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/shangciTxt"), "赏赐 无");
    EXPECT_TRUE(Shown(Card("FuZePanel", 0) + "/upLvBtn/redImg"));
    Click(Card("FuZePanel", 0) + "/upLvBtn");
    EXPECT_EQ(Owned()[0]->lv, 9);
    EXPECT_EQ(Ui().benYuan, 35);
    Click(Card("FuZePanel", 0) + "/upLvBtn");
    EXPECT_EQ(Owned()[0]->lv, 10);
    EXPECT_EQ(Ui().benYuan, 5);
    Frame();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/upLvBtn/Text"), "已满级");
    EXPECT_FALSE(Enabled(Card("FuZePanel", 0) + "/upLvBtn"));
    EXPECT_FALSE(Shown(Card("FuZePanel", 0) + "/upLvBtn/redImg"));
    // The fortune tab lists only its kind; an upgrade it cannot pay is refused.
    Click("ZhiBaoPanel/qiYunBtn");
    Frame();
    EXPECT_EQ(Panel().QiYunPanel().cards.size(), 1u);
    EXPECT_EQ(Text(Card("QiYunPanel", 0) + "/effectTxt"), "对应种族所有生灵境界\n突破机率+1%");
    Click(Card("QiYunPanel", 0) + "/upLvBtn");
    EXPECT_EQ(Text("TextTip/Text"), "本源不足");
    EXPECT_EQ(Owned()[1]->lv, 1);
}

TEST_F(ZhiBaoPanelTest, UpgradePricesRiseWithTheTreasuresLevel) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        Owned() = {Treasure("宝", "赐福至宝", level, 1)};
        // The purse is refilled and the screen closed in each round, so a round sees one purchase:
        // at level 4 the balance goes from 1000 to 960. The price follows level, not lv; in the
        // test above, the steps from lv 8 and from lv 9 both cost 30.
        Ui().purse.Set(Currency::BenYuan, 1000);
        Open();
        Click(Card("FuZePanel", 0) + "/upLvBtn");
        EXPECT_EQ(Ui().benYuan, 1000 - 10 * level);
        Click("ZhiBaoPanel/closeBtn");
    }
}

TEST_F(ZhiBaoPanelTest, TheChooserMovesTheTreasureFromRaceToRaceAndTakesItBack) {
    auto a = Race("甲族", "1"), b = Race("乙族", "3"), c = Race("丙族", "3");
    c->fuzeZhiBao = Treasure("别宝", "赐福至宝", 1);
    SetRoster({a, b, c});
    Owned() = {Treasure("青霜剑", "赐福至宝", 1), Treasure("别宝", "赐福至宝", 1)};
    Open();
    Click(Card("FuZePanel", 0) + "/shangciBtn");
    ASSERT_TRUE(Shown("ShangCiChoosePanel"));
    // Highest grade first; 丙族 already holds a blessing treasure.
    EXPECT_EQ(Text(Chooser(0) + "/Text"), C(3, "乙族"));
    EXPECT_EQ(Text(Chooser(1) + "/Text"), C(1, "甲族"));
    EXPECT_FALSE(Shown(Chooser(2)));
    // The places change as the treasure moves. First 乙族 of grade 3 stands before 甲族 of grade 1, so
    // place 1 is 甲族; once 甲族 holds the treasure it takes place 0, and place 1 means 乙族.
    Click(Chooser(1));
    EXPECT_FALSE(Shown("ShangCiChoosePanel"));
    EXPECT_EQ(a->fuzeZhiBao, Owned()[0]);
    Frame();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/shangciTxt"), "赏赐 " + C(1, "甲族"));

    // To 乙族: 甲族 loses it.
    Click(Card("FuZePanel", 0) + "/shangciBtn");
    EXPECT_EQ(Text(Chooser(0) + "/Text"), C(1, "甲族"));  // the holder comes first
    Click(Chooser(1));
    EXPECT_EQ(a->fuzeZhiBao, nullptr);
    EXPECT_EQ(b->fuzeZhiBao, Owned()[0]);
    Frame();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/shangciTxt"), "赏赐 " + C(3, "乙族"));

    // The holder's own button takes it back.
    Click(Card("FuZePanel", 0) + "/shangciBtn");
    Click(Chooser(0));
    EXPECT_EQ(b->fuzeZhiBao, nullptr);
    Frame();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/shangciTxt"), "赏赐 无");
}

TEST_F(ZhiBaoPanelTest, ARaceHoldsOneTreasureOfEachKind) {
    auto a = Race("甲族", "2");
    a->fuzeZhiBao = Treasure("青霜剑", "赐福至宝", 1);
    SetRoster({a});
    Owned() = {Treasure("青霜剑", "赐福至宝", 1), Treasure("紫金葫芦", "气运至宝", 1)};
    Open();
    Click("ZhiBaoPanel/qiYunBtn");
    Frame();
    Click(Card("QiYunPanel", 0) + "/shangciBtn");
    EXPECT_EQ(Text(Chooser(0) + "/Text"), C(2, "甲族"));
    Click(Chooser(0));
    EXPECT_EQ(a->qiyunZhiBao, Owned()[1]);
    EXPECT_NE(a->fuzeZhiBao, nullptr);
    // The holder is first in the list, so these two presses take the gourd back and leave the slot
    // free for the setup that follows.
    Click(Card("QiYunPanel", 0) + "/shangciBtn");
    Click(Chooser(0));
    Owned().push_back(Treasure("聚宝盆", "气运至宝", 1));
    // Leaving the tab and returning lets it list the treasure just pushed straight into Owned().
    // The slot is then filled by hand, so the one race there is must drop out of the chooser.
    Click("ZhiBaoPanel/fuZeBtn");
    Click("ZhiBaoPanel/qiYunBtn");
    Frame();
    a->qiyunZhiBao = Owned()[1];
    Click(Card("QiYunPanel", 1) + "/shangciBtn");
    EXPECT_FALSE(Shown(Chooser(0)));  // it holds a fortune treasure already
}

TEST_F(ZhiBaoPanelTest, BestowAllGivesTheLastFreeCardsToTheLastRacesAndTakeAllBackClearsThem) {
    auto a = Race("甲族", "1"), b = Race("乙族", "1"), c = Race("丙族", "1");
    SetRoster({a, b, c});
    Owned() = {Treasure("青霜剑", "赐福至宝", 1), Treasure("玄龟甲", "赐福至宝", 2)};
    Open();
    Click("ZhiBaoPanel/FuZePanel/allShangCiBtn");
    // Cards and races are paired from their ends: 玄龟甲 with 丙族, then 青霜剑 with 乙族. With two cards
    // for three races the first race goes without, and the results list the pairs in the order
    // they were made.
    EXPECT_EQ(c->fuzeZhiBao, Owned()[1]);
    EXPECT_EQ(b->fuzeZhiBao, Owned()[0]);
    EXPECT_EQ(a->fuzeZhiBao, nullptr);
    ASSERT_TRUE(Shown("ZhiBaoPanel/FuZePanel/resultPanel"));
    EXPECT_EQ(Text("ZhiBaoPanel/FuZePanel/resultPanel/Frame/resultPos/Content/ShangCiInfoPre_0"),
              C(1, "丙族") + "获赐先天灵宝1级[" + C(2, "玄龟甲") + "]");
    Click("ZhiBaoPanel/FuZePanel/resultPanel/Frame/quitBtn");
    // Nothing left to give.
    Click("ZhiBaoPanel/FuZePanel/allShangCiBtn");
    // Success is reported even when there was nothing to give; the missing result panel is what
    // tells the two outcomes apart.
    EXPECT_EQ(Text("TextTip/Text"), "一键赏赐成功");
    EXPECT_FALSE(Shown("ZhiBaoPanel/FuZePanel/resultPanel"));

    Click("ZhiBaoPanel/FuZePanel/allCancleBtn");
    EXPECT_EQ(Text("TextTip/Text"), "全部取消成功");
    for (const auto& race : Roster()) EXPECT_EQ(race->fuzeZhiBao, nullptr);
    Frame();
    EXPECT_EQ(Text(Card("FuZePanel", 0) + "/shangciTxt"), "赏赐 无");
}

TEST_F(ZhiBaoPanelTest, AHolderSeesUpgradesAtOnceAndClosingRecomputesPower) {
    auto a = Race("甲族", "1", {"100", "0", "0", "0", "0", "0", "0", "0"});
    SetRoster({a});
    Owned() = {Treasure("青霜剑", "赐福至宝", 1, 1)};
    a->fuzeZhiBao = std::make_shared<ZhiBao>(*Owned()[0]);  // a copy, as after a load
    Ui().purse.Set(Currency::BenYuan, 10);
    Open();
    EXPECT_EQ(a->fuzeZhiBao, Owned()[0]);  // the card ties the holder to the owned treasure
    Click(Card("FuZePanel", 0) + "/upLvBtn");
    // Read through the race and not through Owned(): a race left with its copy would still show lv
    // 1. The 10 origin pays for exactly one upgrade at level 1.
    EXPECT_EQ(a->fuzeZhiBao->lv, 2);
    // The bonuses are added together before they are applied: 100 × (1 + 0.12 + 0.10) = 122.
    // Multiplied one after the other they would give 123.2.
    Click("ZhiBaoPanel/closeBtn");
    // 100 beings, + (2 + 10) % for the treasure, + 10 % for the law of power at level 1.
    EXPECT_EQ(a->AllZhanLi, "122");
}

class GetQiwuPanelTest : public TreasureFixture {};

TEST_F(GetQiwuPanelTest, TheRaceFindsTheObjectBreaksThroughLosesSomeAndThePlayerGainsOrigin) {
    auto a = Race("甲族", "1", {"1000", "0", "0", "0", "0", "0", "0", "0"});
    SetRoster({a});
    const auto& objects = SlInfoData::instance->_InfoQiwu;
    ASSERT_FALSE(objects.empty());
    auto& panel = *GetQiwuPanel::instance;
    // shenglingIndex names the finder by its place in the roster and must be set before Show,
    // which draws and applies the whole outcome.
    panel.shenglingIndex = 0;
    // Set to false first, so the true checked after getBtn cannot be left over from before.
    Ui().b = false;
    const std::int64_t origin = Ui().benYuan;
    Force({7, 0, 0});  // 7 origin, the first object, reincarnation into 甲族
    panel.Show();
    ASSERT_EQ(a->ownQiWu.size(), 1u);
    EXPECT_EQ(a->ownQiWu[0].name, objects[0].name);
    EXPECT_EQ(Text("GetQiwuPanel/sum"), "7");
    EXPECT_EQ(Text("GetQiwuPanel/qiwuName"), C(objects[0].lv, objects[0].name));
    // The breakthrough comes before the deaths: 5 % of 1000 is 50, leaving 950, and 1 % of 950 is
    // 9.5, cut to 9, leaving 941. Of the 50 who moved up, 1 % is half a being, so none die. Deaths
    // counted on the first 1000 would be 10 and leave 940.
    EXPECT_EQ(Text("GetQiwuPanel/contentPos/Content/GetQiwuTxt_0"),
              C(1, "甲族") + "5%凡体境生灵突破境界，1%生灵殒命，殒命中" +
                  std::to_string(Clone().fazheLv[3] + 10) + "%进入轮回，随机投胎");
    // 50 broke through, then 1 % of each realm died: 950 -> 941, 50 -> 50; some of the 9 dead reborn in realm 1.
    EXPECT_EQ(a->jingJieNums[0], "941");
    // The origin is paid by Show; getBtn closes the pop-up and must not pay the 7 again, hence the
    // same total after the click.
    EXPECT_EQ(Ui().benYuan, origin + 7);
    Click("GetQiwuPanel/getBtn");
    EXPECT_FALSE(Shown("GetQiwuPanel"));
    EXPECT_TRUE(Ui().b);
    EXPECT_EQ(Ui().benYuan, origin + 7);
}

}  // namespace
}  // namespace td::test
