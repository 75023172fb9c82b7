// The sample race card of the rewards screen shows its fixed values and reads nothing of the game.
#include <gtest/gtest.h>

#include "shell/UIManagers.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class GetTianCaiRoleTest : public GameFixture {};

TEST_F(GetTianCaiRoleTest, TheRewardsScreenShowsTheSampleRaceWhateverTheWorldHolds) {
    Start();
    PassLoading();
    UIManagers::instance->zhanLi = 999;
    OpenPanel(PanelId::GetBenYuan);
    Frame();
    const std::string card = "GetBenYuanPanel/Frame/GetTianCaiRole/";
    EXPECT_TRUE(Shown(card + "nameTxt"));
    EXPECT_EQ(Text(card + "nameTxt"), "灵族");
    EXPECT_EQ(Text(card + "zhanLiTxt"), "战力 56564");
    EXPECT_EQ(Text(card + "sumTxt"), "生灵 5445");
    EXPECT_EQ(Text(card + "qiangZheTxt"), "强者 45");
    EXPECT_EQ(Text(card + "qiwuTxt"), "降下<color=#00FF00>宝物</color>x1");
    EXPECT_EQ(Text(card + "qiangZheInfoTxt"), "诞生强者4位强者");
}

}  // namespace
}  // namespace td::test
