#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Toggle.h"
#include "shell/Panel.h"
#include "sim/KaiTianIndexList.h"

namespace td {

class Button;
class FightRolePre;
class KaiTianPre;
class Node;
class ScrollList;
class Text;
struct ShengLing;

// The world-opening tournament: every race of a grade enters as a card; each press of the stage button pairs the
// cards at random and the weaker of each pair leaves, an odd card out having a bye; the last two fight the final
// with a clash, and the champion is rewarded. One race may be blessed before each stage.
class KaiTianPanel : public Panel {
public:
    KaiTianPanel(GameContext& ctx, Node& parent);
    // A screen with no cards (the first opening, or after a final) deals the cards of the races as they are now.
    void OnShown() override;
    void Tick(float dt) override;

    void ShowKaiTianSL();
    // Keeps only toggle `index` of allToggle switched on.
    void FreshShenZhu(int index);
    // The position of the blessed card, its blessing used up; -1 when none is blessed.
    int JudgeIsChooseShenZhu();
    void ShenZhuBtn();
    void RandomFight();
    std::pair<int, int> RandomTwoSL(KaiTianIndexList& indexList);
    void ShowFightResult(const ShengLing& s1, const ShengLing& s2);
    void YouXinLunKong(const ShengLing& ss);
    void ZhongZhuJueZhan(ShengLing& s1, const ShengLing& s2);
    void SLJueZhan(std::shared_ptr<ShengLing> s1, bool isWin1, std::shared_ptr<ShengLing> s2, bool isWin2);
    std::string JudgeYunYuJingJie(ShengLing& sl);
    void JudgeExistQiangZhe(ShengLing& sl, int qiangzheIndex);
    void JudgeExistMiFa(ShengLing& sl, int mifaIndex);
    void ResultPanelBtn();
    void OnHide();

    // The cards on screen (class KaiTianPre), in card order.
    Node* contentPos = nullptr;
    std::vector<Toggle*> allToggle;
    KaiTianIndexList indexList;
    KaiTianIndexList contentList;
    std::vector<std::shared_ptr<ShengLing>> contentSl;
    bool isJueZhan = false;
    Node* resultPanel = nullptr;
    Node* resultPos = nullptr;
    Node* shengliBg = nullptr;
    Text* shengliTxt = nullptr;
    FightRolePre* fightRole1 = nullptr;
    FightRolePre* fightRole2 = nullptr;
    Node* fightPanel = nullptr;
    Button* shenzhuBtn = nullptr;
    Button* resultPanelBtn = nullptr;
    Button* closeBtn = nullptr;

    static constexpr int kCooldown = 300;

private:
    // The line in the empty card area: why no stage can be played.
    void ShowWhyEmpty(std::size_t cards);
    std::array<int, 3> emptyKey_{-1, -1, -1};
    void PlayFinal(int blessed);
    void PlainFight(int first, int second);
    void BlessedFight(int blessed, int other);
    void Eliminate(int card);
    // The eliminated cards and their toggles leave at the end of a stage.
    void DropEliminated();
    // The toggles and the grid follow the cards.
    void CardsChanged();
    Node& BuildCard(Node& content);
    // Points every card at the roster's own record of its race.
    void TakeLiveRecords();
    void AddRow(std::string text);
    // A fight's row (the loser -1: a bye), its text written only when the row is shown.
    void AddFightRow(int winner, int loser);
    std::string RowText(std::size_t row) const;
    static std::string FightText(const ShengLing& winner, const ShengLing& loser);
    static std::string ByeText(const ShengLing& race);
    void ClearRows();
    void ShowPopup(Node& popup);

    // A card still in the tournament: its race and its blessing toggle. The grid shows the cards on screen.
    struct Card {
        std::shared_ptr<ShengLing> race;
        std::unique_ptr<Toggle> toggle;
        bool out = false;  // eliminated in this stage
    };
    std::vector<Card> cards_;
    ScrollList* cardList_ = nullptr;
    Text* emptyTxt_ = nullptr;
    // The rows of the results, of which resultPos builds only those on screen: a written text, or a fight between
    // two races of contentSl (kept until the next stage) whose text is written as it is shown.
    struct ResultRow {
        std::string text;
        int winner = -1;
        int loser = -1;
    };
    std::vector<ResultRow> rows_;
    std::vector<std::int64_t> powers_;  // of contentSl's races, read as the stage starts
    ScrollList* resultList_ = nullptr;
};

}  // namespace td
