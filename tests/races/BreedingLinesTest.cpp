// Breeding explains itself: a hint under each dealt face, and a sentence in each result pop-up saying what the
// card did and to whom.
#include <algorithm>

#include <gtest/gtest.h>

#include "shell/Gifts.h"
#include "state/SlInfoData.h"
#include "RaceFixture.h"

namespace td::test {
namespace {

// Checks the explanatory texts of breeding, on the dealt cards and in the result pop-ups. A test
// pays for the breeding screen, waits for the deal, then either reads the hints or overwrites the
// first card's face and picks it with forced draws. Results are compared without their colour
// tags, because only the wording matters here.
class BreedingLinesTest : public RaceFixture {
protected:
    void OpenBreeding() {
        Ui().purse.Set(Currency::LingQi, Login().yunYULingQiCost);
        Click("MainPanel/yunYuBtn");
        ASSERT_TRUE(Shown("YunYuPanel"));
        Frame(0.1f, 20);
    }
    std::string Plain(const std::string& path) {
        std::string s = Text(path);
        // Each pass erases one tag, both brackets included: for "<b>x" the '<' is at 0 and the '>'
        // at 2, so 2 - 0 + 1 = 3 characters go.
        for (std::size_t at; (at = s.find('<')) != std::string::npos;) s.erase(at, s.find('>', at) - at + 1);
        return s;
    }
    // Turns a race name into the draw that selects it. A name that is not listed gives the list's
    // size, which is no valid position.
    int Position(const std::string& name) {
        const auto& list = CSVTest::instance->Allzhongzhu;
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }
};

TEST_F(BreedingLinesTest, EveryDealtFaceSaysWhatItsKindDoes) {
    StartPlaying();
    OpenBreeding();
    for (int i = 0; i < 3; ++i) {
        const std::string card = "YunYuPanel/pic_" + std::to_string(i);
        const std::string face = Text(card + "/nameTxt");
        ASSERT_FALSE(face.empty());
        EXPECT_FALSE(Text(card + "/hintTxt").empty()) << face;
    }
    // The next deal starts blank, hints with it.
    PickCardAndClose();
    EXPECT_EQ(Text("YunYuPanel/pic_0/hintTxt"), "");
}

TEST_F(BreedingLinesTest, EachResultSaysWhatTheCardDidToWhom) {
    const QiangZhe* first = nullptr;
    const struct {
        const char* face;
        std::vector<int> draws;
        bool ownsFirstChampion;
        const char* line;  // the pop-up's sentence, without colour tags
        const char* node;
    } cases[] = {
        {"转为本源", {}, false, "本源+10", "YunYuPanel/benYuanDoneTxt"},
        {"种族赐福", {0}, false, "人族受天道赐福，共150位生灵突破", "YunYuPanel/fuzheDoneTxt"},
        {"孕育生灵", {-1, 100}, false, "人族新诞生10000位生灵", "YunYuPanel/yunyuDoneTxt"},
        {"孕育生灵", {-1, 1}, false, "人族新诞生20000位生灵，繁育翻倍", "YunYuPanel/yunyuDoneTxt"},
        {"启示生灵", {0, 0}, true, nullptr, "YunYuPanel/benYuanDoneTxt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + (c.line ? c.line : "owned"));
        StartPlaying();
        KeepOnlyFirstRace();
        Roster()[0]->jingJieNums = {"10000", "0", "0", "0", "0", "0", "0", "0"};
        // Looked up again for every case, since the game is closed and started anew between them.
        first = &SlInfoData::instance->_InfoQiangZhe.front();
        if (c.ownsFirstChampion) Roster()[0]->ownQiangZhe = {*first};
        OpenBreeding();
        std::vector<int> draws = c.draws;
        // A -1 stands for the position of 人族. It is resolved only now because the breedable list
        // is filled when the screen is shown.
        for (int& d : draws)
            if (d == -1) d = Position("人族");
        // The pick acts on the text of the face, so overwriting it chooses the kind of card.
        Find("YunYuPanel/pic_0/nameTxt")->Get<td::Text>()->SetText(c.face);
        for (int d : draws) random().ForceInts({d});
        Click("YunYuPanel/btn_0");
        // A null line marks the duplicate champion, whose sentence depends on the name and level
        // in the champion table and so is built here.
        const std::string expected = c.line ? std::string(c.line)
                                            : "人族已有强者[" + first->name + "]，化为本源+" +
                                                  std::to_string(GiftOrigin(first->lv));
        EXPECT_EQ(Plain(c.node), expected);
        Close();
    }
}

}  // namespace
}  // namespace td::test
