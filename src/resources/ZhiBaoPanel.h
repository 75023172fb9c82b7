#pragma once
#include <array>
#include <memory>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class ZhiBaoTab;

// The supreme-treasure screen: the blessing tab and the fortune tab.
class ZhiBaoPanel : public Panel {
public:
    ZhiBaoPanel(GameContext& ctx, Node& parent);
    ~ZhiBaoPanel() override;
    void OnShown() override;
    void Tick(float dt) override;

    void FuZeQuanZuBtn();
    void ZhenYaQiYunBtn();
    // Recomputes every race's power, saves everything and closes.
    void OnHide();

    ZhiBaoTab& FuZePanel() const { return *fuZe_; }
    ZhiBaoTab& QiYunPanel() const { return *qiYun_; }

    Button* closeBtn = nullptr;
    Button* fuZeBtn = nullptr;
    Button* qiYunBtn = nullptr;
    // A tab button: chosen, not chosen.
    std::array<Picture, 2> btnSp{};

private:
    void ShowTab(bool blessing);
    std::unique_ptr<ZhiBaoTab> fuZe_;
    std::unique_ptr<ZhiBaoTab> qiYun_;
    bool blessing_ = true;
};

}  // namespace td
