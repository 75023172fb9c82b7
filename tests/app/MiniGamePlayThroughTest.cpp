// Each mini-game played through with --play taps as a player taps them, won, and its reward read where the
// player reads it. The draws a player cannot see coming (cracks, success numbers, a puzzle's start) are forced
// just before the tap that makes them.
#include <functional>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/Node.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "minigames/PhenomenonMap.h"
#include "support/PlayThrough.h"

namespace td {
namespace {

class MiniGamePlayThroughTest : public test::PlayThrough {
protected:
    using Step = std::function<void(Game&)>;
    // Runs one session at 60 frames a second; `steps` run before the frame whose number they carry.
    Texts Play(const std::string& script, float seconds, Steps steps) {
        return PlayThrough::Play("2026-12-23 10:00:00", script, seconds, "", 5, steps);
    }
    // Clears the phenomena the spawner scattered (a press goes to the first of a name) and places one the way a
    // spawn batch does, where the player can see it.
    static Step Place(int kind, Vec2 at, bool clear = true) {
        return [kind, at, clear](Game&) {
            if (clear) test::ClearPhenomena();
            test::PlacePhenomenon(static_cast<World>(kind), at);
        };
    }
    static Step Force(std::initializer_list<int> draws) {
        std::vector<int> values(draws);
        return [values](Game& game) {
            for (int v : values) game.GetRandom().ForceInts({v});
        };
    }
    // The frame on which a script action at `seconds` runs.
    static int At(double seconds) { return static_cast<int>(seconds * 60) - 1; }
    std::string Problems() const { return problems.empty() ? "" : problems.front(); }

};

TEST_F(MiniGamePlayThroughTest, RepairingTheCracksOfALightningStrikePaysTenOrigin) {
    // One crack; the pointer starts at the left end and crosses the target in the middle after about 0.56 s.
    auto texts = Play("6 press ShanDian\n"
                      "6.5 tap startGame\n"
                      "7 tap xiuFu\n"
                      "7.55 tap xiuFu\n"
                      "8 tap followGame\n",
                      9, {{At(5), Place(0, {0, 200})}, {At(6), Force({1})}});
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(Read(texts, "benYuanTxt"), "10");
    EXPECT_EQ(Read(texts, "TextTip/Text"), "本源+10点");
    EXPECT_EQ(Read(texts, "SmileGame/Frame/sumTxt"), "<not shown: SmileGame/Frame/sumTxt>");
}

TEST_F(MiniGamePlayThroughTest, DevouringAPlanetBothWaysGainsWorldWill) {
    // A forced devour, then a free one that the draw lets through (success number 4, draw 1).
    auto texts = Play("6 press GoddWorld\n"
                      "6.5 tap look_Btn\n"
                      "10 press PoWorld\n"
                      "10.5 tap get\n",
                      14, {{At(5), Place(2, {-120, 200})}, {At(5) + 1, Place(1, {120, 220}, false)}, {At(6), Force({2, 9})},
                           {At(10), Force({4, 1})}});
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(Read(texts, "shiJieYiZhiTxt"), "2");
    EXPECT_EQ(Read(texts, "TextTip/Text"), "获取世界意志+1点");
}

TEST_F(MiniGamePlayThroughTest, SolvingTheRingPuzzlePaysAndLocksItsButtonForThreeMinutes) {
    // Through the first-run guide, then the puzzle: target 金 (0); the outer pair starts at 3 and 4, so one turn of
    // the first selection (+2 and +1) brings every ring to 0.
    auto texts = Play("5 press LinqQiAdd\n"
                      "6 tap yunYuBtn\n"
                      "7.5 tap YunYuPanel/btn_1\n"
                      "8 tap YunYuPanel/benYuanCloseBtn|YunYuPanel/fuZheShengLingCloseBtn|YunYuPanel/closeYunyu|"
                      "YunYuPanel/qishiclosebtn|YunYuPanel/xuemaiclosebtn\n"
                      "8.5 tap tianCaiBtn\n"
                      "9 tap TianCaiPanel/closeBtn\n"
                      "10 tap ciYuanBtn\n"
                      "12 tap game2Btn\n"
                      "13 tap xuanzhuanBtn\n"
                      "20 tap completeQuitBtn\n",
                      22.5f, {{At(12), Force({0, 3, 4, 0, 0})}});
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(Read(texts, "benYuanTxt"), "20");
    EXPECT_EQ(Read(texts, "shiJieYiZhiTxt"), "5");
    EXPECT_EQ(Read(texts, "game2Btn/wulingTimeTxt"), "02:58");
}


TEST_F(MiniGamePlayThroughTest, ExploringAVortexBringsAWondrousObjectAndOpensTheGateAgain) {
    // The first run's race is guided in; the find brings 5 origin. A lightning tapped afterwards opens its game,
    // so the gate is open again.
    auto texts = Play("6 press XuanWo\n"
                      "6.5 tap zhiyinBtn\n"
                      "7.5 tap getBtn\n"
                      "8.5 press ShanDian\n",
                      9, {{At(5), Place(3, {-120, 200})}, {At(5) + 1, Place(0, {120, 220}, false)},
                          {At(6.5), Force({5, 0})}, {At(8.5), Force({2})}});
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(Read(texts, "benYuanTxt"), "5");
    EXPECT_EQ(Read(texts, "SmileGame/Frame/sumTxt"), "本次发现2处裂痕");
}

}  // namespace
}  // namespace td
