// The crack repair game: the sweep, the ±40 window, one chance per crack, the extra chances and the reward.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "engine/Node.h"
#include "engine/Toggle.h"
#include "minigames/SmileGame.h"
#include "shell/UIManagers.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class SmileGameTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        Frame();
    }
    // A lightning strike with a forced number of cracks, past the start page.
    SmileGame& Open(int cracks) {
        SmileGame& game = *this->game().World().FindScreen<SmileGame>("SmileGame");
        random().ForceInts({cracks});
        game.Show();
        Frame();
        Click("SmileGame/Frame/startGame");
        return game;
    }
    // One repair: the switch on, the pointer where `stopAt` says when the switch goes off.
    void Repair(SmileGame& game, float offsetFromTarget) {
        Click("SmileGame/Frame/games/xiuFu");
        game.zhiZheng->position.x = game.TargetX() + offsetFromTarget;
        Click("SmileGame/Frame/games/xiuFu");
    }
    std::string Tag() { return Text("SmileGame/Frame/games/tagBackground/Text"); }
    int CracksShown(SmileGame& game) {
        int n = 0;
        for (Node* crack : game.sanDianList) n += crack->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(SmileGameTest, AStopWithin40OfTheTargetMendsACrack) {
    struct Case {
        float offset;
        bool mended;
    };
    const Case cases[] = {{39, true}, {40, true}, {41, false}, {-39, true}, {-40, true}, {-41, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        SmileGame& game = Open(1);
        EXPECT_EQ(Text("SmileGame/Frame/sumTxt"), "本次发现1处裂痕");
        Repair(game, c.offset);
        EXPECT_EQ(Tag(), c.mended ? "修复成功" : "修复失败");
        EXPECT_TRUE(Shown("SmileGame/Frame/games/tagBackground"));
        EXPECT_EQ(game.gamesumNumber, 0) << "every stop uses a chance";
        EXPECT_EQ(game.isAll, c.mended ? 1 : 0);
        EXPECT_EQ(CracksShown(game), c.mended ? 0 : 1);
        Click("SmileGame/Frame/closeGame");
    }
}

TEST_F(SmileGameTest, ThePointerSweepsBetweenTheEndsAndStopsWhereItIsOnTheTapsFrame) {
    SmileGame& game = Open(2);
    Click("SmileGame/Frame/games/xiuFu");
    EXPECT_EQ(Text("SmileGame/Frame/games/xiuFu/Label"), "修复");
    EXPECT_FLOAT_EQ(game.speed, SmileGame::kSweepSpeed);
    // 420 bar units a second: from the left end it reaches the right end and turns back.
    float farthest = game.PointerX();
    for (int i = 0; i < 90; ++i) {
        Frame(1.0f / 60);
        farthest = std::max(farthest, game.PointerX());
    }
    EXPECT_GE(farthest, SmileGame::kRightEnd);
    EXPECT_LT(game.PointerX(), farthest);
    EXPECT_EQ(game.m, Move::left);
    // The stop is judged where the pointer stood when the switch was tapped, before this frame moves it.
    const float before = game.PointerX();
    Click("SmileGame/Frame/games/xiuFu");
    EXPECT_FLOAT_EQ(game.PointerX(), before);
    EXPECT_EQ(game.m, Move::None);
    EXPECT_FALSE(game.moveFollow);
    EXPECT_EQ(Text("SmileGame/Frame/games/xiuFu/Label"), "开始修复");
    EXPECT_EQ(Text("SmileGame/Frame/games/gamesum"), "剩余1次修复机会");
}

TEST_F(SmileGameTest, TheTargetStaysUntilTheFirstPressAfterAResult) {
    SmileGame& game = Open(3);
    const float target = game.TargetX();
    Repair(game, 100);
    EXPECT_FLOAT_EQ(game.TargetX(), target);
    // A press on the game's own area: the tag goes, the pointer goes back, the target moves.
    random().ForceInts({-100});
    Click("SmileGame/Frame");
    EXPECT_FALSE(Shown("SmileGame/Frame/games/tagBackground"));
    EXPECT_FLOAT_EQ(game.TargetX(), -100);
    EXPECT_FLOAT_EQ(game.PointerX(), SmileGame::kLeftEnd);
    // Only the first press after a result moves it.
    Click("SmileGame/Frame");
    EXPECT_FLOAT_EQ(game.TargetX(), -100);
}

TEST_F(SmileGameTest, MendingEveryCrackPaysTenOriginOnceAndCloses) {
    SmileGame& game = Open(2);
    Repair(game, 10);
    Click("SmileGame/Frame");
    Repair(game, -10);
    Frame();
    EXPECT_FALSE(Shown("SmileGame/Frame/games/xiuFu"));
    EXPECT_TRUE(Shown("SmileGame/Frame/followGame/successImg"));
    EXPECT_FALSE(Shown("SmileGame/Frame/followGame/lookImg"));
    const auto origin = UIManagers::instance->benYuan;
    Click("SmileGame/Frame/followGame");
    EXPECT_EQ(UIManagers::instance->benYuan, origin + 10);
    EXPECT_EQ(Text("Overlay/TextTip/Text"), "本源+10点");
    EXPECT_FALSE(Shown("SmileGame"));
    EXPECT_EQ(game.isAll, 0);
    EXPECT_TRUE(UIManagers::instance->b);
}

TEST_F(SmileGameTest, WithCracksLeftTheFollowUpButtonGivesAChanceEveryTimeWithoutLimit) {
    SmileGame& game = Open(2);
    Repair(game, 200);
    Repair(game, 200);
    const auto origin = UIManagers::instance->benYuan;
    for (int extra = 0; extra < 6; ++extra) {
        SCOPED_TRACE("extra chance " + std::to_string(extra + 1));
        Frame();
        ASSERT_TRUE(Shown("SmileGame/Frame/followGame/lookImg"));
        EXPECT_FALSE(Shown("SmileGame/Frame/followGame/successImg"));
        Click("SmileGame/Frame/followGame");
        EXPECT_EQ(Text("Overlay/TextTip/Text"), "修复次数+1");
        EXPECT_EQ(game.gamesumNumber, 1);
        EXPECT_FALSE(Shown("SmileGame/Frame/followGame"));
        Frame();
        EXPECT_TRUE(game.xiuFu->interactable);
        Repair(game, 300);
    }
    EXPECT_EQ(UIManagers::instance->benYuan, origin) << "chances are free and pay nothing";
    // One more chance, well used, mends the first crack; the second still waits.
    Frame();
    Click("SmileGame/Frame/followGame");
    Repair(game, 0);
    Frame();
    EXPECT_EQ(game.isAll, 1);
    EXPECT_TRUE(Shown("SmileGame/Frame/followGame/lookImg"));
}

TEST_F(SmileGameTest, ClosingResetsTheCracksAndTheSwitchWithoutARepair) {
    SmileGame& game = Open(4);
    EXPECT_EQ(CracksShown(game), 4);
    Click("SmileGame/Frame/games/xiuFu");
    const int chances = game.gamesumNumber;
    Click("SmileGame/Frame/closeGame");
    EXPECT_EQ(CracksShown(game), 0);
    EXPECT_FALSE(game.xiuFu->IsOn());
    EXPECT_FALSE(game.moveFollow);
    EXPECT_EQ(game.gamesumNumber, chances) << "switching off on closing is no repair attempt";
    EXPECT_EQ(game.isAll, 0);
}

}  // namespace
}  // namespace td::test
