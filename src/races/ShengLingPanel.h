#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"
#include "state/TableRows.h"

namespace td {

class Button;
class ChaKanPanel;
class Effect;
class Image;
class Node;
class ScrollList;
struct ShengLing;

// The roster screen: six grade tabs, each listing the existing races of its grade. An entry opens the race's
// inspection, which lies inside this screen. Closing either recomputes every race and saves. While it is shown,
// the key O adds 100 world will.
class ShengLingPanel : public Panel {
public:
    ShengLingPanel(GameContext& ctx, Node& parent);
    // Hands the six grade pages to the display manager and wires the inspection's close button.
    void OnCreated() override;
    // Each showing starts on the first tab.
    void OnShown() override;
    void Tick(float dt) override;

    void PuTongBtn();
    // Shows grade tab k (0 to 5).
    void ShowTab(int k);
    void Nmae(const std::string& s);
    // Adds existing race i to the entries when it belongs to grade `name`.
    void ZhongZhuQuFengs(int i, const std::string& name);
    void ShowClickBtnSp(int index);
    void DestroryShenLing();
    void OnHide();
    void CloseInspection();

    Button* puTongBtn = nullptr;
    Button* buSuBtn = nullptr;
    Button* qiangDaBtn = nullptr;
    Button* feiFanBtn = nullptr;
    Button* wuShuangBtn = nullptr;
    Button* chaoTuoBtn = nullptr;
    // The entry lists of grades 1 to 6 (the content of each grade page). Each builds only the entries on screen.
    std::array<Node*, 6> gradeLists{};
    std::vector<Image*> nameBtnImgs;
    std::array<Picture, 2> namebtnBg{};
    ZhongZhu zhongzhu;
    Button* closeBtn = nullptr;
    Button* closeIn = nullptr;
    ChaKanPanel* chaKanPanel = nullptr;
    Effect* upLvFx = nullptr;

private:
    void AddIfListed(std::size_t i, const ZhongZhu& row);
    std::array<Node*, 6> pages_{};
    std::array<ScrollList*, 6> lists_{};
    std::vector<std::shared_ptr<ShengLing>> entries_;  // the races of the shown tab, in roster order
};

}  // namespace td
