// Numbers that must agree with what they stand for: the world screen's total with the top bar, the breeding
// screen's energy with the live value.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Text.h"
#include "RaceFixture.h"

namespace td::test {
namespace {

class LiveNumbersTest : public RaceFixture {
protected:
    int Position(const std::string& name) {
        const auto& list = CSVTest::instance->Allzhongzhu;
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }
    std::string WorldTotal() {
        OpenPanel(PanelId::ShiJie);
        Frame();
        std::string shown = Text("ShiJiePanel/zhanLiSumTxt");
        Click("ShiJiePanel/closeBtn");
        return shown;
    }
};

TEST_F(LiveNumbersTest, TheWorldTotalIsTheTopBarsBeforeAnySaveAndAfterABreeding) {
    StartPlaying();
    Frame();
    // A fresh game has saved no total yet; the world screen shows the live one all the same.
    ASSERT_NE(Ui().zhanLi, 0);
    EXPECT_EQ(WorldTotal(), Text("MainPanel/zhanLiTxt"));

    const std::int64_t before = Ui().zhanLi;
    Ui().purse.Set(Currency::LingQi, Login().yunYULingQiCost);
    Click("MainPanel/yunYuBtn");
    Frame(0.1f, 20);
    Find("YunYuPanel/pic_0/nameTxt")->Get<td::Text>()->SetText("孕育生灵");
    random().ForceInts({Position("人族"), 100});  // the starting race grows, once
    Click("YunYuPanel/btn_0");
    Click("YunYuPanel/closeYunyu");
    Frame();
    ASSERT_GT(Ui().zhanLi, before);
    EXPECT_EQ(WorldTotal(), Text("MainPanel/zhanLiTxt"));
}

TEST_F(LiveNumbersTest, TheBreedingLineFollowsTheEnergyWhileOpen) {
    StartPlaying();
    Ui().purse.Set(Currency::LingQi, 5296);
    Click("MainPanel/yunYuBtn");
    ASSERT_TRUE(Shown("YunYuPanel"));
    Frame();
    EXPECT_EQ(Text("YunYuPanel/costLingQiTxt"), "4296/1000");
    Ui().purse.Earn(Currency::LingQi, 700);  // the absorption point pays while the cards are dealt
    Frame();
    EXPECT_EQ(Text("YunYuPanel/costLingQiTxt"), "4996/1000") << "the price paid stays, the energy left follows";
}

}  // namespace
}  // namespace td::test
