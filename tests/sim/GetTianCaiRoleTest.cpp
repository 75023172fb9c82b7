// The race card of the rewards screen shows the player's strongest race, and nothing when there is no race.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class GetTianCaiRoleTest : public GameFixture {};

// Each row swaps in its own roster, opens the screen and reads the card. Powers are compared as
// numbers: 56564 beats 900, though as text "900" would sort higher. On equal power the earlier
// race stays.
TEST_F(GetTianCaiRoleTest, TheRewardsScreenShowsThePlayersStrongestRace) {
    Start();
    PassLoading();
    auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    auto race = [](const char* name, const char* grade, const char* power, const char* sum, int champions) {
        auto sl = std::make_shared<ShengLing>();
        sl->name = name;
        sl->lvName = grade;
        sl->AllZhanLi = power;
        sl->AllSum = sum;
        // The champions are left blank, since the card shows only how many there are.
        sl->ownQiangZhe.resize(static_cast<std::size_t>(champions));
        return sl;
    };
    const std::string card = "GetBenYuanPanel/Frame/GetTianCaiRole/";
    const struct {
        const char* name;
        std::vector<std::shared_ptr<ShengLing>> races;
        const char* shownName;  // null: no card
        const char* power;
        const char* sum;
        const char* champions;
    } cases[] = {
        {"no race", {}, nullptr, "", "", ""},
        {"the stronger of two", {race("人族", "1", "900", "800", 0), race("妖族", "2", "56564", "5445", 3)}, "妖族",
         "战力 5.6万", "生灵 5445", "强者 3"},
        {"equals: the first", {race("人族", "1", "700", "10", 1), race("妖族", "2", "700", "20", 2)}, "人族",
         "战力 700", "生灵 10", "强者 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The roster is a reference to the game's own list, so this replaces the races the screen
        // will read when it opens.
        roster = c.races;
        OpenPanel(PanelId::GetBenYuan);
        Frame();
        if (!c.shownName) {
            EXPECT_FALSE(Shown(card + "nameTxt"));
        } else {
            // Stops the test here if the card is hidden, as the texts below would have nothing to
            // read.
            ASSERT_TRUE(Shown(card + "nameTxt"));
            // Wrapping one side in std::string compares the characters; two plain pointers would
            // be compared by address.
            const std::string grade = c.shownName == std::string("人族") ? "1" : "2";
            EXPECT_EQ(Text(card + "nameTxt"), CloneManager::JudgeLvDecideColor(std::stoi(grade), c.shownName));
            // 56564 is cut to 5.6万, not rounded up to 5.7.
            EXPECT_EQ(Text(card + "zhanLiTxt"), c.power);
            EXPECT_EQ(Text(card + "sumTxt"), c.sum);
            EXPECT_EQ(Text(card + "qiangZheTxt"), c.champions);
            // What the rewards bring reads as it always did.
            EXPECT_EQ(Text(card + "qiwuTxt"), "降下<color=#00FF00>宝物</color>x1");
            EXPECT_EQ(Text(card + "qiangZheInfoTxt"), "诞生强者4位强者");
        }
        // Hidden again so that the next row opens the screen afresh with its own roster.
        game().World().Panel(PanelId::GetBenYuan)->Hide();
    }
}

}  // namespace
}  // namespace td::test
