// Scripted play-throughs: a player's taps replayed through the game's own --play and --now options, checked
// against what the player reads in the --dump-texts view.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/PlayThrough.h"

namespace td {
namespace {

class PlayThroughTest : public test::PlayThrough {
protected:

};

TEST_F(PlayThroughTest, ANewPlayerFollowsTheGuideToTheFirstWorldRefresh) {
    auto start = Play("2026-12-23 10:00:00", "", 5);
    EXPECT_EQ(Read(start, "lingQiTxt"), "2000");
    // 人族's 10000 beings in the first realm, raised 10 % by the law of strength at level 1.
    EXPECT_EQ(Read(start, "zhanLiTxt"), "1.1万");
    EXPECT_EQ(Read(start, "benYuanTxt"), "0");
    EXPECT_EQ(Read(start, "liangJieTxt"), "0%");
    EXPECT_EQ(Read(start, "shiJieYiZhiTxt"), "0");
    EXPECT_EQ(Read(start, "ciyuanNumTxt"), "3");

    auto after = Play("2026-12-23 10:00:10",
                      "5 press LinqQiAdd\n"
                      "6 tap yunYuBtn\n"
                      "7.5 tap YunYuPanel/btn_1\n"
                      "8 tap YunYuPanel/benYuanCloseBtn|YunYuPanel/fuZheShengLingCloseBtn|YunYuPanel/closeYunyu|"
                      "YunYuPanel/qishiclosebtn|YunYuPanel/xuemaiclosebtn\n"
                      "8.5 tap tianCaiBtn\n"
                      "9 tap TianCaiPanel/closeBtn\n"
                      "10 tap ciYuanBtn\n",
                      11);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(Read(after, "ciyuanNumTxt"), "2");
    EXPECT_EQ(Read(after, "lingqiCostTxt"), "600");
    EXPECT_EQ(Read(after, "yunYuCostTxt"), "2000灵气");
    EXPECT_EQ(Read(after, "ciyuanTimeTxt"), "02:59");
}

TEST_F(PlayThroughTest, ALockedButtonTapIsReportedAndTheGameGoesOn) {
    Play("2026-12-23 10:00:00", "", 5);
    // The guide still runs: every main button but the one it points at is locked.
    auto texts = Play("2026-12-23 10:00:10", "5 tap setBtn\n", 6);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("setBtn' is not interactable"), std::string::npos) << problems[0];
    // The tap is still made, and answered as a player's would be.
    EXPECT_EQ(Read(texts, "TextTip/Text"), "请先按指引操作");
    EXPECT_EQ(Read(texts, "SetPanel/Frame/Title"), "<not shown: SetPanel/Frame/Title>");
}

TEST_F(PlayThroughTest, ComingBackLaterOffersTheOfflineEarnings) {
    Play("2026-12-23 10:00:00", "", 5);
    auto back = Play("2026-12-23 12:00:00", "", 5);
    const std::string offer = Read(back, "OutOnlinePanel/Frame/numTxt");
    ASSERT_EQ(offer.rfind("灵气+", 0), 0u) << offer;
    // 30 minutes are paid at most: 50 to 69 a minute, plus 20 % for world level 1 and the law at level 1.
    const long amount = std::stol(offer.substr(std::string("灵气+").size()));
    EXPECT_EQ(amount % 36, 0) << amount;
    EXPECT_GE(amount / 36, 50);
    EXPECT_LE(amount / 36, 69);

    // Two hours later again, from the same saves: once left alone, once taken doubled.
    std::filesystem::copy(dir.File("data"), dir.File("saved"), std::filesystem::copy_options::recursive);
    auto left = Play("2026-12-23 14:00:00", "", 6);
    std::filesystem::remove_all(dir.File("data"));
    std::filesystem::rename(dir.File("saved"), dir.File("data"));
    auto taken = Play("2026-12-23 14:00:00", "5 tap OutOnlinePanel/Frame/doubleBtn\n", 6);
    EXPECT_TRUE(problems.empty());
    const std::string second = Read(left, "OutOnlinePanel/Frame/numTxt");
    ASSERT_EQ(second.rfind("灵气+", 0), 0u) << second;
    const long offered = std::stol(second.substr(std::string("灵气+").size()));
    EXPECT_EQ(std::stol(Read(taken, "lingQiTxt")), std::stol(Read(left, "lingQiTxt")) + 2 * offered);
    EXPECT_EQ(Read(taken, "OutOnlinePanel/Frame/numTxt"), "<not shown: OutOnlinePanel/Frame/numTxt>");
}

}  // namespace
}  // namespace td
