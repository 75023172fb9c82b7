#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Effect;
class Image;
class Node;
class Text;
class ShengLingTxtChackPanel;
struct ShengLing;
struct ZhiBao;

// The inspection of one race, over the roster screen: its picture, name, level, totals and treasures; the
// eight realms with their break-through chances; its champions, objects, arts and bloodlines; the level-up
// for origin. The roster screen closes it (and saves).
class ChaKanPanel : public Panel {
public:
    // `owner` is the roster screen it lies in.
    ChaKanPanel(GameContext& ctx, Node& parent, Screen* owner);
    // Starts on the overview; with no race set (opened on its own) it shows the first race of the roster.
    void OnShown() override;
    void Tick(float dt) override;

    void QuanZhuBtn();
    void QiangZheBtn();
    void QiWiBtn();
    void MiFaBtn();
    void XueMaiBtn();
    void UpLvBtn();
    void JudgeCost();
    void ShowJingJieNumAndTuPo();
    void ShowBtnImg(int index);
    void OpenOneScoller(int j);
    void OpenOneTag(int j);
    void CloseAllTag();
    void CloseAllScoller();
    void XuanZheList();

    std::shared_ptr<ShengLing> shengling;
    int cost = 0;
    std::vector<Button*> infoBtns;
    std::vector<Image*> infobtnImgs;
    std::array<Picture, 2> btnSp{};
    std::array<Node*, 5> AllScoller{};
    std::array<Node*, 4> allTag{};
    std::array<Text*, 4> allTagTxt{};
    Node* qiangzheContent = nullptr;
    Node* qiwuContent = nullptr;
    Node* mifaContent = nullptr;
    Node* xuemaiContent = nullptr;
    Image* Img = nullptr;
    Text* names = nullptr;
    Text* level = nullptr;
    Text* allSum = nullptr;
    Text* allZhanli = nullptr;
    Image* fuzeImg = nullptr;
    Image* qiyunImg = nullptr;
    std::array<Text*, 8> jingjieNums{};
    std::array<Text*, 8> tupoRandoms{};
    Button* upLvBtn = nullptr;
    Image* uplvBtnImg = nullptr;
    Text* uplvBtnTxt = nullptr;
    std::array<Picture, 2> btnSp1{};
    Text* costUplvTxt = nullptr;
    Node* redImg = nullptr;
    Effect* upLvFx = nullptr;
    // The roster screen's inner close button; the roster screen gives it its action.
    Button* closeIn = nullptr;
    ShengLingTxtChackPanel* infoPanel = nullptr;

    static constexpr int kMaxLevel = 5;

private:
    void BuildHeader(Node& frame);
    void BuildOverview(Node& area);
    // Shows list tab `tab` (1 to 4): its banner, its area and its entries, highest grade first.
    void ShowList(int tab);
    void ShowTreasure(std::shared_ptr<ZhiBao>& treasure, Image& icon);

    // Whether the race or the origin changed since the texts were last written (a still screen builds no text).
    bool Changed(const ShengLing& sl);

    Screen* owner_ = nullptr;
    int tab_ = 0;
    struct Seen {
        const ShengLing* race = nullptr;
        int level = 0;
        int picture = 0;
        std::int64_t benYuan = 0;
        std::string name, grade, sum, power;
        std::vector<std::string> counts;
    } seen_;
};

}  // namespace td
