#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class DiBaoSucceedPanel;
class Image;
class Text;
struct ZhiBao;

// The earth-treasure screen: six ores, each forging a supreme treasure drawn from its group. A treasure already
// owned is not added twice; it returns origin instead.
class DiBaoPanel : public Panel {
public:
    DiBaoPanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;

    // The ore amounts and which create buttons are available.
    void ReFreshHaveTxt();
    void RoleImgBtnInfo(int i);
    // Forges from ore kind i (0 to 5): i + 1 ores for a treasure of group i + 1.
    void ChuangZhaoBtn(int i);
    static bool JudgeIsExistZhiBao(const ZhiBao& zhibao);
    // Inserts before the first owned treasure of a greater level.
    static void SortAndAddOwnList(std::shared_ptr<ZhiBao> zhibao);

    Button* closeBtn = nullptr;
    std::vector<Button*> roleImgBtns;
    std::vector<Image*> roleImgs;
    std::vector<Text*> haveTxt;
    std::vector<Button*> chuangZhaoBtn;
    std::vector<Image*> chuangZhaobtnImg;
    std::vector<Node*> redImgs;
    std::array<Picture, 2> btnSp{};
    DiBaoSucceedPanel* succeedPanel = nullptr;

private:
    void BuildRow(int i);
    Node* frame_ = nullptr;
};

}  // namespace td
