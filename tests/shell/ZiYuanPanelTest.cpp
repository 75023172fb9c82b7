// The top-bar values explain themselves: a tap opens one pop-up filled from the value's entry, and a refusal for
// want of a currency says where to get more.
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "resources/CloneManager.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/ZiYuanInfo.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class ZiYuanPanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    }
};

TEST_F(ZiYuanPanelTest, EachTopBarValueOpensItsOwnExplanation) {
    LoginData& login = LoginGGData::instance->logindata;
    login.requestZl = "200000";
    login.tianmoNum = 2;
    UIManagers::instance->level = 12;
    const struct {
        const char* box;
        const char* title;
        const char* status;  // the state line, empty for none
    } cases[] = {
        {"lingQiTxtBox", "灵气", nullptr},
        {"zhanLiTxtBox", "战力", "下次天魔入侵需战力20.0万"},
        {"benYuanTxtBox", "本源", ""},
        {"shiJieYiZhiTxtBox", "世界意志", "世界等级12：升一级需2点"},
        {"LiangJieBox", "劫数", "下次劫满：天魔入侵"},
    };
    Frame();  // the world tier follows the level
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Click(std::string("MainPanel/") + c.box);
        ASSERT_TRUE(Shown("ZiYuanPanel"));
        EXPECT_EQ(Text("ZiYuanPanel/Title"), c.title);
        EXPECT_EQ(Text("ZiYuanPanel/fromTxt").rfind("来源：", 0), 0u);
        if (c.status) {
            EXPECT_EQ(Text("ZiYuanPanel/statusTxt"), c.status);
        }
        Click("ZiYuanPanel/quitBtn");
        EXPECT_FALSE(Shown("ZiYuanPanel"));
    }
}

TEST_F(ZiYuanPanelTest, TheEnergyLineFollowsTheAbsorptionWindowWhileOpen) {
    LoginData& login = LoginGGData::instance->logindata;
    Click("MainPanel/lingQiTxtBox");
    login.lingqiTime = 65;
    Frame(0.3f);  // the line is written again four times a second
    const int zaoHua = CloneManager::instance->fazheLv[0];
    const long long perSecond = ZiYuanInfo::AbsorbPerSecond(UIManagers::instance->level, zaoHua, 65);
    EXPECT_EQ(Text("ZiYuanPanel/statusTxt"), "吸收中：约每秒+" + std::to_string(perSecond) + "，剩余01:05");
    login.lingqiTime = 0;
    Frame(0.3f);
    EXPECT_EQ(Text("ZiYuanPanel/statusTxt"), "吸收已停：刷新天地可再吸收120秒");
}

TEST(ZiYuanInfoTest, AbsorptionPerSecondFollowsLevelLawAndWindow) {
    const struct {
        int level, zaoHua, window;
        long long perSecond;
    } cases[] = {{0, 0, 120, 66}, {1, 1, 120, 79}, {10, 0, 5, 132}, {5, 5, 0, 0}, {5, 5, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ZiYuanInfo::AbsorbPerSecond(c.level, c.zaoHua, c.window), c.perSecond) << c.level << " " << c.window;
}

TEST_F(ZiYuanPanelTest, ARefusalForWantOfACurrencySaysWhereToGetIt) {
    const struct {
        const char* tip;
        bool hint;
    } cases[] = {{"灵气不足", true}, {"本源不足", true}, {"世界意志不足", true}, {"材料不足", false}, {"恭喜获得40个本源", false}};
    Node& tip = *UIManagers::instance->TextTip;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        UIManagers::instance->TipShow(c.tip);
        EXPECT_EQ(Text("Overlay/TextTip/Text"), c.tip);  // the refusal itself reads as it always did
        EXPECT_EQ(tip.Find("Hint")->ActiveSelf(), c.hint);
        if (c.hint) {
            EXPECT_EQ(Text("Overlay/TextTip/Hint"), std::string(ZiYuanInfo::WhereToGet(c.tip)));
        }
    }
    // A breeding refused for want of spiritual energy names the absorption point.
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    UIManagers::instance->purse.Set(Currency::LingQi, 10);
    UIManagers::instance->TipShow("");
    Click("MainPanel/yunYuBtn");
    EXPECT_EQ(Text("Overlay/TextTip/Hint"), "点击灵气之源吸收，或开启灵气爆发");
}

}  // namespace
}  // namespace td::test
