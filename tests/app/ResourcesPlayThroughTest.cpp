// A scripted play-through of the resource screens: a seed placed, each material bestowed, a treasure forged and
// bestowed, a cave heaven opened and its income arriving, checked against what the player reads.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/PlayThrough.h"

namespace td {
namespace {


class ResourcesPlayThroughTest : public test::PlayThrough {
protected:
    void SetUp() override {
        // A player past the first-run guide, with seeds, materials, ores and origin to spend.
        std::filesystem::create_directories(dir.File("data"));
        dir.Write("data/LoginData.json", R"({"frist":1,"eventFrist":1,"tianmoFrist":1})");
        dir.Write("data/AllDate.json", R"({"LingQi":"2000","BenYuan":"100","LeveL":1})");
        dir.Write("data/MingZhong.json",
                  R"({"mingzhongLevel1":1,"jinghuaLevel1":1,"lingzhiLevel1":1,"yihuoLevel1":1,"zhaohuaLv":1,)"
                  R"("liliangLv":1,"yunyuLv":1,"lunhuiLv":1,"costYiZhi1":1,"costYiZhi2":1,"costYiZhi3":1,)"
                  R"("costYiZhi4":1,"dibaoMatNum1":1})");
    }
    // Each session starts a few seconds after the last one closed, so no offline earnings are offered.
    std::string Next() {
        const int t = 15 * session_++;
        return "2026-12-23 10:0" + std::to_string(t / 60) + ":" + (t % 60 < 10 ? "0" : "") + std::to_string(t % 60);
    }
    void ExpectNoProblems() {
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }

    int session_ = 0;
};

TEST_F(ResourcesPlayThroughTest, SeedsMaterialsTreasuresAndACaveHeaven) {
    // A life seed placed on the only race, 人族 (10000 beings in 凡胎境).
    auto seed = Play(Next(),
                     "5 tap mingZhongBtn\n"
                     "5.5 tap MingZhongPanel/MingZhongPrefab_0/isToggle\n"
                     "6 tap touFangBtn\n",
                     10);
    ExpectNoProblems();
    // The reader's view shows the texts without their colour tags.
    EXPECT_EQ(Read(seed, "TouFangPanel_0/titleTxt"), "人族争夺到命源种");
    EXPECT_EQ(Read(seed, "TouFangPanel_0/Txt1"), "150位从 凡胎境 突破至 筑基境");
    EXPECT_EQ(Read(seed, "TouFangPanel_0/Txt2"), "无生灵突破");

    // Each material bestowed on the race's card.
    const struct {
        const char* tab;
        const char* title;
        const char* line;
    } materials[] = {
        {"jingCuiBtn", "暗中赐予", "锻体诀人族所有生灵战力+2%"},  // the art drawn, and the bonus it gives
        {"lingZhiBtn", "灵植投喂", " 17500位"},
        {"shengHuoBtn", "异火磨练", "诞生强者["},
    };
    const char* tabs[] = {"JingHuaPanel", "LingZhiPanel", "YiHuoPanel"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(materials[i].tab);
        auto given = Play(Next(),
                          "5 tap tianCaiBtn\n"
                          "5.3 tap TianCaiPanel/" + std::string(materials[i].tab) + "\n"
                          "5.6 tap TianCaiPanel/" + tabs[i] + "/TianCaiPre_0/giveBtn\n",
                          10);
        ExpectNoProblems();
        EXPECT_EQ(Read(given, "CiYuPanel/Frame/nameTitleTxt"), materials[i].title);
        const std::string lines = Read(given, "CiYuTxt_0/ciyuTxt") + Read(given, "CiYuTxt_1/ciyuTxt");
        EXPECT_NE(lines.find(materials[i].line), std::string::npos) << lines;
        EXPECT_EQ(Read(given, std::string(tabs[i]) + "/downPanelPos/TianCaiPre_0/giveBtn/Text"), "已赐予");
    }

    // The first ore forges the only treasure of its group (the group is narrowed to one, so the draw is known),
    // which is then bestowed on 人族 with 一键赏赐.
    auto lists = nlohmann::json::parse(dir.Read("data/ZhiBaoList.json"));
    lists["zhibaoList1"] = nlohmann::json::array({lists["zhibaoList1"][0]});
    const std::string treasure = lists["zhibaoList1"][0]["name"];
    const bool blessing = lists["zhibaoList1"][0]["type"] == "赐福至宝";
    dir.Write("data/ZhiBaoList.json", lists.dump());
    auto forged = Play(Next(),
                       "5 tap diBaoBtn\n"
                       "5.5 tap DiBaoPanel/DiBaoRow_0/chuangZhaoBtn\n"
                       "6 tap DiBaoSucceedPanel/quitBtn\n"
                       "6.5 tap DiBaoPanel/closeBtn\n"
                       "7 tap zhiBaoBtn\n" +
                           std::string(blessing ? "" : "7.3 tap ZhiBaoPanel/qiYunBtn\n") +
                           "7.6 tap " + (blessing ? "FuZePanel" : "QiYunPanel") + "/allShangCiBtn\n",
                       9);
    ExpectNoProblems();
    EXPECT_EQ(Read(forged, "ShangCiInfoPre_0"), "人族获赐后天灵宝1级[" + treasure + "]");
    EXPECT_EQ(Read(forged, "ZhiBaoPanelPre_0/shangciTxt"), "赏赐 人族");
    EXPECT_EQ(Read(forged, "haveTxt"), "<not shown: haveTxt>");

    // A cave heaven opened for 15 origin: 100 - 15 = 85, and its pop-up tells what it does.
    auto opened = Play(Next(),
                       "5 tap dongTianBtn\n"
                       "5.5 tap kaiPIKongJianBtn\n",
                       6.5f);
    ExpectNoProblems();
    EXPECT_EQ(Read(opened, "benYuanTxt"), "85");
    const std::string effect = Read(opened, "KaiPiSucceedPanel/Frame/effectTxt");
    const bool income = effect.rfind("每60秒灵气+", 0) == 0;
    EXPECT_TRUE(income || effect.find("各境界突破时间-") != std::string::npos) << effect;
    EXPECT_NE(Read(opened, "DongTianNamePre_0/Plate/nameTxt").find("洞天"), std::string::npos);

    // On the upgrading tab its card says the same (what the timer pays is checked where it can be told apart from
    // the other income).
    auto later = Play(Next(), "5 tap dongTianBtn\n5.3 tap DongTianPanel/upLevelBtn\n", 6);
    ExpectNoProblems();
    const std::string card = Read(later, "DongTianPanelPre_0/effectTxt");
    EXPECT_EQ(card, effect);
}

}  // namespace
}  // namespace td
