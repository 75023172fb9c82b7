#pragma once
#include "shell/Panel.h"
#include "state/SingleMono.h"

namespace td {

class Image;
class Text;

// The main screen: the headline values in the top bar, refreshed every frame.
class MainPanel : public Panel, public SingleMono<MainPanel> {
public:
    MainPanel(GameContext& ctx, Node& parent);
    void OnFirstShown() override;
    void Tick(float dt) override;

    void ReFreshData();
    void Init() {}

    Text* lingQiTxt = nullptr;
    Text* zhanLiTxt = nullptr;
    Text* liangJieTxt = nullptr;
    Text* shiJieYiZhiTxt = nullptr;
    Text* benYuanTxt = nullptr;

private:
    void BuildTopBar();
    Image* gaugeFill_ = nullptr;
};

}  // namespace td
