#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Image;
class Text;
class TianCaiTab;

// The heavenly-materials screen: three tabs (essence, spirit plants, strange fire) of race cards, sharing one
// progress fill, one reward pop-up and the bestowal result.
class TianCaiPanel : public Panel {
public:
    TianCaiPanel(GameContext& ctx, Node& parent);
    ~TianCaiPanel() override;
    // Finds the guide marks of the main screen.
    void OnCreated() override;
    void OnShown() override;
    void Tick(float dt) override;

    // Shows tab 0 (精华), 1 (灵植) or 2 (异火) and hides the others.
    void ShowPanel(int index);
    // Recomputes every race's power, saves everything and closes; on the first run, takes the guide's step.
    void OnHide();
    // Adds one line to the reward pop-up.
    void AddResultLine(const std::string& text);
    void GetResultQuit();

    TianCaiTab& Tab(int index) const { return *tabs_[static_cast<std::size_t>(index)]; }
    int CurrentTab() const { return current_; }

    Button* closeBtn = nullptr;
    Button* jingCuiBtn = nullptr;
    Button* lingZhiBtn = nullptr;
    Button* shengHuoBtn = nullptr;
    Button* getResultQuitBtn = nullptr;
    Node* fillPanel = nullptr;
    Text* fillTipTxt = nullptr;
    Image* fillImg = nullptr;
    Node* getResultPanel = nullptr;
    Node* contentPos = nullptr;  // the reward lines
    // The give button: available, given or lacking.
    std::array<Picture, 2> btnSp{};
    // A tab button: chosen, not chosen.
    std::array<Picture, 2> clickSp{};

private:
    void BuildFill();
    void BuildReward();

    std::vector<std::unique_ptr<TianCaiTab>> tabs_;
    std::array<Button*, 3> tabButtons_{};
    int current_ = 0;
    int lines_ = 0;
    Node* guideMark_ = nullptr;  // on the materials button
    Node* guideNext_ = nullptr;  // on the world-refresh button
};

}  // namespace td
