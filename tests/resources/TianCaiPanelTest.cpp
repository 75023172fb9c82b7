// The materials screen and the bestowal result: cards and their asks, the refresh cooldown, the free reward,
// giving with the three-second fill, and what essence, spirit plants and strange fire bring.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "races/CiYuPanel.h"
#include "resources/ResourceFixture.h"
#include "resources/TianCaiPanel.h"
#include "resources/TianCaiPre.h"
#include "resources/TianCaiTab.h"
#include "sim/TimerManager.h"
#include "state/LoginGGData.h"
#include "state/SlInfoData.h"

namespace td::test {
namespace {

std::string C(int lv, const std::string& s) { return CloneManager::JudgeLvDecideColor(lv, s); }

class TianCaiPanelTest : public ResourceFixture {
protected:
    TianCaiPanel& Panel() { return *game().World().FindScreen<TianCaiPanel>("TianCaiPanel"); }
    // Tab 0 is what the screen opens on, so its card is made even when another tab is asked for. A
    // test that forces draws and opens tab 1 or 2 must first supply one for the card of tab 0, as
    // in {0, 2}.
    TianCaiPanel& Open(int tab = 0) {
        OpenPanel(PanelId::TianCai);
        if (tab != 0) Click(std::string("TianCaiPanel/") + kTabButtons[tab]);
        Frame();
        return Panel();
    }
    std::string Card(int tab, int place) {
        return std::string("TianCaiPanel/") + kTabs[tab] + "/TianCaiPre_" + std::to_string(place);
    }
    bool Enabled(const std::string& path) { return game().GetScene().Find<Button>(path)->interactable; }
    static constexpr const char* kTabs[] = {"JingHuaPanel", "LingZhiPanel", "YiHuoPanel"};
    static constexpr const char* kTabButtons[] = {"jingCuiBtn", "lingZhiBtn", "shengHuoBtn"};
};

TEST_F(TianCaiPanelTest, WithFewRacesEveryRaceGetsACardInRosterOrderAndNoCooldownStarts) {
    SetRoster({Race("甲族", "1"), Race("乙族", "2")});
    // Cleared first, so a flag found set after opening would have come from the screen. Two races
    // fit on the cards without choosing, and there is nothing to refresh.
    TimerManager::instance->isJinghuaLimit = false;
    Open();
    EXPECT_EQ(Text(Card(0, 0) + "/nameTxt"), "甲族");
    EXPECT_EQ(Text(Card(0, 1) + "/nameTxt"), C(2, "乙族"));
    EXPECT_FALSE(TimerManager::instance->isJinghuaLimit);
    EXPECT_FALSE(Enabled("TianCaiPanel/JingHuaPanel/refreshBtn"));
}

TEST_F(TianCaiPanelTest, TheRefreshUnlocksAfterItsCooldownAndShowsThreeDifferentRaces) {
    SetRoster({Race("甲族", "1"), Race("乙族", "1"), Race("丙族", "1"), Race("丁族", "1"), Race("戊族", "1")});
    Open();
    EXPECT_FALSE(Enabled("TianCaiPanel/JingHuaPanel/refreshBtn"));
    EXPECT_EQ(Panel().Tab(0).cards.size(), 3u);
    // The time left is cut, not rounded, to whole seconds: about 12.5 reads 00:12. A time of zero
    // then needs a frame to be noticed, which frees the button and clears the flag.
    TimerManager::instance->jinghuaTime = 12.5f;
    Frame();
    EXPECT_EQ(Text("TianCaiPanel/JingHuaPanel/timeTipTxt"), "00:12可再次刷新");
    TimerManager::instance->jinghuaTime = 0;
    Frame();
    ASSERT_TRUE(Enabled("TianCaiPanel/JingHuaPanel/refreshBtn"));
    EXPECT_FALSE(Shown("TianCaiPanel/JingHuaPanel/timeTipTxt"));
    EXPECT_FALSE(TimerManager::instance->isJinghuaLimit);
    Force({4, 0, 0, 0, 0, 0});  // positions in the shrinking list (戊族, 甲族, 乙族), each card's grade 0
    Click("TianCaiPanel/JingHuaPanel/refreshBtn");
    Frame();
    EXPECT_EQ(Text(Card(0, 0) + "/nameTxt"), "戊族");
    EXPECT_EQ(Text(Card(0, 1) + "/nameTxt"), "甲族");
    EXPECT_EQ(Text(Card(0, 2) + "/nameTxt"), "乙族");
    EXPECT_TRUE(TimerManager::instance->isJinghuaLimit);
    EXPECT_FALSE(Enabled("TianCaiPanel/JingHuaPanel/refreshBtn"));
}

TEST_F(TianCaiPanelTest, CardsAskForAGradeUpToTheTierAndSayWhatTheyBring) {
    SetTier(3);
    SetRoster({Race("龙族", "4")});
    Force({0, 2});  // the essence tab's card, then the spirit-plant card asks for grade 2
    Open(1);
    EXPECT_EQ(Panel().Tab(1).cards[0]->roleNum, 13125);  // 17500 × 3 ÷ 4
    EXPECT_EQ(Text(Card(1, 0) + "/needTxt"), "投喂" + C(3, "仙芝") + "x1\n诞生13125位");
    EXPECT_EQ(Text(Card(1, 0) + "/affectTxt"), "强者 0位");
    // One draw is enough here: the cards of the first two tabs already exist, so the fire card
    // takes it as its grade, 3, which is shown as level 4.
    Force({3});
    Click("TianCaiPanel/shengHuoBtn");
    Frame();
    EXPECT_EQ(Text(Card(2, 0) + "/needTxt"), "降下" + C(4, "玄冰离火") + "x1\n最多诞生4位强者");
}

TEST_F(TianCaiPanelTest, InTheSmallWorldEveryAskAndEveryRewardIsOfTheLowestGrade) {
    SetRoster({Race("甲族", "1"), Race("乙族", "2"), Race("丙族", "3"), Race("丁族", "4"), Race("戊族", "5")});
    SetTier(0);
    Open();
    for (int tab = 0; tab < 3; ++tab) {
        if (tab > 0) Click(std::string("TianCaiPanel/") + kTabButtons[tab]);
        Frame();
        for (const auto& card : Panel().Tab(tab).cards) EXPECT_EQ(card->namesIndex, 0) << kTabs[tab];
    }
    const std::vector<int> before = Clone().yihuoLevelNum;
    for (int i = 0; i < 20; ++i) {
        // The rewards are left to chance, so the checks are bounds: 20 rewards of 2 to 4 items add
        // 40 to 80. With the tier at 0 they must land on grade 0, and the higher grades stay as
        // they were.
        Panel().Tab(2).GetAward();
        Panel().GetResultQuit();
    }
    for (std::size_t g = 1; g < 6; ++g) EXPECT_EQ(Clone().yihuoLevelNum[g], before[g]);
    EXPECT_GE(Clone().yihuoLevelNum[0], before[0] + 40);
    EXPECT_LE(Clone().yihuoLevelNum[0], before[0] + 80);
}

TEST_F(TianCaiPanelTest, ACardMadeBeforeTheRosterWasReadAgainBestowsOnTheLiveRace) {
    SetRoster({Race("灵族", "2", {"0", "100", "0", "0", "0", "0", "0", "0"})});
    Clone().lingzhiLevelNum[0] = 1;
    Open(1);
    Click("TianCaiPanel/closeBtn");
    // Breeding reads the roster from its file again: the same race, a new record.
    auto again = Race("灵族", "2", {"0", "100", "0", "0", "0", "0", "0", "0"});
    // The roster now holds another object with the same name, while the card was made for the old
    // one. A card that kept the old pointer would add the 8750 births to a record no longer in the
    // roster, so the check is made on the new one.
    SetRoster({again});
    Open(1);
    Click(Card(1, 0) + "/giveBtn");
    Frame(1.0f, 3);
    EXPECT_EQ(again->jingJieNums[1], std::to_string(100 + 8750));
}

TEST_F(TianCaiPanelTest, GivingWithoutTheMaterialIsRefused) {
    Clone().jinghuaLevelNum[0] = 0;
    Open();
    EXPECT_FALSE(Enabled(Card(0, 0) + "/giveBtn"));
    // Calls the handler past the disabled button, because the handler must refuse by itself: no
    // material, a tip, and no fill started.
    Panel().Tab(0).cards[0]->GiveBtn();
    EXPECT_EQ(Text("TextTip/Text"), "材料不足");
    EXPECT_FALSE(Shown("TianCaiPanel/fillPanel"));
}

TEST_F(TianCaiPanelTest, AnEssenceTeachesAnArtAfterTheFillAndAKnownArtPaysOrigin) {
    auto race = Race("龙族", "4");
    SetRoster({race});
    Clone().jinghuaLevelNum[0] = 2;
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    int first = -1;
    // Finds the first art of level 1 by searching, since the forced draw 0 counts among the arts
    // of that level and not from the start of the table.
    for (std::size_t i = 0; i < arts.size() && first < 0; ++i)
        if (arts[i].lv == 1) first = static_cast<int>(i);
    ASSERT_GE(first, 0);
    Open();
    Force({0});  // the first level-1 art
    Click(Card(0, 0) + "/giveBtn");
    // The material is paid at the press; the art arrives when the fill ends, after the third
    // second.
    EXPECT_EQ(Clone().jinghuaLevelNum[0], 1);
    EXPECT_TRUE(Shown("TianCaiPanel/fillPanel"));
    EXPECT_EQ(Text("TianCaiPanel/fillPanel/Bar/fillTipTxt"), "暗中赐予" + C(4, "龙族") + C(1, "灵晶") + "中");
    Frame(1.0f, 2);
    EXPECT_FALSE(Shown("CiYuPanel"));
    Frame(1.0f);
    ASSERT_TRUE(Shown("CiYuPanel"));
    ASSERT_EQ(race->ownMiFa.size(), 1u);
    EXPECT_EQ(race->ownMiFa[0].name, arts[static_cast<std::size_t>(first)].name);
    EXPECT_EQ(Text("CiYuPanel/nameTitleTxt"), "暗中赐予");
    EXPECT_EQ(Text("CiYuPanel/titleTxt"), C(4, "龙族") + "得到天道暗中赐予");
    EXPECT_EQ(Text("CiYuPanel/mifaTitleTxt"), "钻研出" + C(1, "初级秘法"));
    EXPECT_EQ(Text("CiYuPanel/CiYuTxt_0/ciyuTxt"), C(1, arts[static_cast<std::size_t>(first)].name));
    // The line tells the bonus the art gives, which is what the combat power then counts.
    const int effect = arts[static_cast<std::size_t>(first)].effect;
    EXPECT_EQ(Text("CiYuPanel/CiYuTxt_1/ciyuTxt"), C(4, "龙族") + "所有生灵战力+" + std::to_string(effect) + "%");
    EXPECT_EQ(Text(Card(0, 0) + "/giveBtn/Text"), "已赐予");
    EXPECT_FALSE(Enabled(Card(0, 0) + "/giveBtn"));
    Click("CiYuPanel/quitBtn");

    // The same art again, from a fresh card: the race keeps one copy and the origin grows by 2^(1-1).
    Panel().Tab(0).cards.clear();
    TimerManager::instance->jinghuaTime = 0;
    Frame();
    // Two draws for the new card: the race and its grade. The origin is read after the refresh, so
    // that the difference of 1 belongs to the repeated art alone.
    Force({0, 0});
    Click("TianCaiPanel/JingHuaPanel/refreshBtn");
    Frame();
    const std::int64_t origin = Ui().benYuan;
    Force({0});
    Click(Card(0, 0) + "/giveBtn");
    Frame(1.0f, 4);
    EXPECT_EQ(race->ownMiFa.size(), 1u);
    EXPECT_EQ(Ui().benYuan, origin + 1);
}

TEST_F(TianCaiPanelTest, ASpiritPlantBringsBirthsInTheBirthRealm) {
    auto race = Race("灵族", "2", {"0", "100", "0", "0", "0", "0", "0", "0"});
    SetRoster({race});
    Clone().lingzhiLevelNum[0] = 1;
    Open(1);
    Click(Card(1, 0) + "/giveBtn");
    Frame(1.0f, 3);
    ASSERT_TRUE(Shown("CiYuPanel"));
    // This race of lvName 2 has its births in the second realm, index 1: the 100 there become
    // 8850.
    EXPECT_EQ(race->jingJieNums[1], std::to_string(100 + 8750));
    EXPECT_EQ(Text("CiYuPanel/nameTitleTxt"), "灵植投喂");
    EXPECT_EQ(Text("CiYuPanel/titleTxt"), "诞生8750位" + C(2, "灵族") + "生灵");
    EXPECT_EQ(Text("CiYuPanel/CiYuTxt_0/ciyuTxt"), CloneManager::JingJieColor(2, "筑基境") + " 8750位");
    EXPECT_EQ(Text("TianCaiPanel/fillPanel/Bar/fillTipTxt"), "给" + C(2, "灵族") + "投入" + C(1, "须弥草") + "中");
}

TEST_F(TianCaiPanelTest, StrangeFireDrawingTheSameChampionTwiceAddsItOnceAndPaysOnce) {
    auto race = Race("人族", "1");
    SetRoster({race});
    SetTier(2);
    Clone().yihuoLevelNum[2] = 1;
    const auto& champions = SlInfoData::instance->_InfoQiangZhe;
    ASSERT_GE(champions.size(), 2u);
    Force({0, 2});  // the essence tab's card, then the fire card asks for grade 2
    Open(2);
    const std::int64_t origin = Ui().benYuan;
    // The first draw is the number of champions, the rest are positions in the table. The second 1
    // repeats a champion the race has just gained, so two are added and the repeat pays 2^(lv - 1)
    // origin once.
    Force({3, 1, 1, 0});  // three champions: 1, 1 again, 0
    Click(Card(2, 0) + "/giveBtn");
    Frame(1.0f, 3);
    ASSERT_EQ(race->ownQiangZhe.size(), 2u);
    EXPECT_EQ(race->ownQiangZhe[0].name, champions[1].name);
    EXPECT_EQ(Ui().benYuan, origin + (std::int64_t{1} << (champions[1].lv - 1)));
    EXPECT_EQ(Text("CiYuPanel/nameTitleTxt"), "异火磨练");
    EXPECT_EQ(Text("CiYuPanel/titleTxt"), C(1, "人族") + "受异火磨练");
    EXPECT_EQ(Text("CiYuPanel/CiYuTxt_1/ciyuTxt"), "诞生强者[" + C(champions[1].lv, champions[1].name) + "]");
    EXPECT_EQ(Text("CiYuPanel/CiYuTxt_2/ciyuTxt"), "诞生强者[" + C(champions[0].lv, champions[0].name) + "]");
}

TEST_F(TianCaiPanelTest, TheFreeRewardAddsTwoToFourOfGradesUpToTheTier) {
    Open();
    const std::vector<int> before = Clone().jinghuaLevelNum;
    // Three items, then one grade for each. Items of the same grade get separate lines, so the
    // first line reads +1 although the count rises by 3.
    Force({3, 0, 0, 0});
    Click("TianCaiPanel/JingHuaPanel/GGgetBtn");
    EXPECT_EQ(Clone().jinghuaLevelNum[0], before[0] + 3);
    EXPECT_TRUE(Shown("TianCaiPanel/getResultPanel"));
    EXPECT_EQ(Text("TianCaiPanel/getResultPanel/Frame/contentPos/Content/getResultTxtPre_0"), C(1, "灵晶") + " +1");
    Click("TianCaiPanel/getResultPanel/Frame/getResultQuitBtn");
    EXPECT_FALSE(Shown("TianCaiPanel/getResultPanel"));
    // A frame passes before the held number is read, so that the tab has had its chance to show
    // the new count.
    Frame();
    std::string held = "x";
    held += std::to_string(before[0] + 3);
    EXPECT_EQ(Text("TianCaiPanel/JingHuaPanel/Items/JingHuaPre_0/numTxt"), held);
}

TEST_F(TianCaiPanelTest, ClosingOnTheFirstRunPointsTheGuideAtTheWorldRefresh) {
    // frist at 0 stands for a first run and has to be set before the close, which is what moves
    // the guide: the marker goes to ciYuanBtn, which is enabled, while yunYuBtn is locked.
    LoginGGData::instance->logindata.frist = 0;
    Open();
    Click("TianCaiPanel/closeBtn");
    EXPECT_FALSE(Shown("TianCaiPanel"));
    EXPECT_TRUE(Shown("MainPanel/ciYuanBtn/ssfx5"));
    EXPECT_TRUE(Enabled("MainPanel/ciYuanBtn"));
    EXPECT_FALSE(Enabled("MainPanel/yunYuBtn"));
}

}  // namespace
}  // namespace td::test
