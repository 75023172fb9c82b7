#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Picture.h"
#include "shell/Panel.h"
#include "state/TableRows.h"

namespace td {

class Button;
class Image;
class Node;
class Text;
struct ShengLing;

// The breeding screen: three cards dealt face down, one pick, a result pop-up. Closing the pop-up closes the
// screen, recomputes every race and saves. The breed button of the main screen pays before this screen opens.
class YunYuPanel : public Panel {
public:
    YunYuPanel(GameContext& ctx, Node& parent);
    // Takes the main screen's tournament button, its slot and the guide's next highlight.
    void OnCreated() override;
    // Deals a new set of cards.
    void OnShown() override;
    // The energy left follows the live value while the screen is open.
    void Tick(float dt) override;
    // Builds the breedable race list, once a run.
    void OnFirstShown() override;

    // Deals card i (0 to 2), then the next.
    void UpPics(int i);
    // Draws a card face no other card of this deal has.
    void InfoOut(int card);
    // The tap feedback of a card.
    void SizeChange(int card);
    // Does what the card's face says.
    void EveThings(int card);
    // The race blessing: part of two realms break through one realm.
    void zZChiFuTxt(ShengLing& shengling);
    // The breeding multiplier, 1 or 2, from the breeding law.
    int JudgeYunYuNum();
    // Growth of existing race j when `name` is a race of grade `grade`.
    void ZhongZhuPanDuan(const std::string& grade, int j, std::int64_t sum, const std::string& getZhongZhuName);
    // Birth of a new race drawn at position j of the breedable list when it is of grade `grade`.
    void ZhongZhuPanDuan1(const std::string& grade, int j, std::int64_t sum, const std::string& getZhongZhuName);
    void lvNameJudgeJingJie(const std::string& lvName, int index, std::int64_t sum);
    void JudgeYunYuJingJie(const std::string& lvName);
    void JudgeExistQiangZhe(int shenglingIndex, int qiangzheIndex);
    void JudgeExistXueMai(int shenglingIndex, int xuemaiIndex);
    // Appends the four race names of a grade to the breedable list.
    void ZhongZhuXuanZ(const std::string& name);
    // The breedable list for world tier t (-1: none).
    void getShengLing(int t);
    // Closes the screen after a pop-up: recompute, save, guide step.
    void CloseAllYunyuPanel();
    // The same from the breeding pop-up, which also reveals the tournament button once.
    void CloseAllYunyuPanel2();
    // Puts the cards back where they lay, face down.
    void InitPos();

    Text* costLingQiTxt = nullptr;
    std::array<Node*, 3> pic{};
    std::array<Button*, 3> btn{};
    Vec3 pic1{}, pic2{}, pic3{};
    std::vector<Picture> spList;
    ZhongZhu zhongzhu;
    std::string lvName;

    Node* benYuanPanel = nullptr;
    Text* benYuanDoneTxt = nullptr;  // what turned into origin, and how much
    Button* benYuanCloseBtn = nullptr;
    Node* fuZheShengLingPanel = nullptr;
    Button* fuZheShengLingCloseBtn = nullptr;
    Text* fuzheName = nullptr;
    Image* Imge = nullptr;
    Text* ciFuTxt = nullptr;
    Text* ciFuTxt2 = nullptr;
    Text* fuzheDoneTxt = nullptr;  // what the blessing did, in a sentence
    Node* yunYuPanel = nullptr;
    Button* closeYunyu = nullptr;
    Text* yunyuName = nullptr;
    Text* yunyuSum = nullptr;
    Text* yunyuDoneTxt = nullptr;  // what the breeding did, in a sentence
    Text* yunyuJingJie = nullptr;
    Image* yunyuImg = nullptr;
    Node* qiShiShengLingPanel = nullptr;
    Button* qishiclosebtn = nullptr;
    Text* qiShiTag = nullptr;
    Node* xueMaiPanel = nullptr;
    Button* xuemaiclosebtn = nullptr;
    Text* xueMaiTag = nullptr;
    // Leaves the screen when the card table dealt no face at all, so a broken table never traps the player.
    Button* OutBtn = nullptr;

    Node* kaitianBtn = nullptr;
    Node* kaitBtnPos = nullptr;
    Node* ssfx3 = nullptr;

private:
    // The origin pop-up's line for a gift the race already owned.
    void TellOwned(const ShengLing& race, const char* kind, const std::string& name, int lv);
    std::int64_t pricePaid_ = 0;   // the price of this breeding, after the "/"
    std::int64_t shownLingQi_ = -1;  // the energy the line was written for
    void BuildCards(Node& frame);
    void BuildPopups();
    Text& CardLabel(int card) const;
    std::string CardFace(int card) const;
    // Shows one result pop-up (the card's pick is then spent).
    void ShowResult(Node& popup);
    void Breed();
    void Revelation();
    void Bloodline();
    void CloseScreen();
    void GuideStep();
    void RevealTournament();
    void DealFinished();
    const Vec3& StartOf(int card) const;

    bool picked_ = false;       // a card of this deal was taken
    int dealId_ = 0;            // the deal in progress: callbacks of an earlier deal do nothing
};

}  // namespace td
