/*
 * Declares the two-tab cave-heaven screen, which owns both tab objects and lends them out by
 * reference.
 */
#pragma once
#include <array>
#include <memory>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class DongTianKaiPi;
class DongTianUpLv;

// The cave-heaven screen: opening and upgrading.
class DongTianPanel : public Panel {
public:
    DongTianPanel(GameContext& ctx, Node& parent);
    // Declared without a body because the tab types are incomplete here.
    ~DongTianPanel() override;
    void OnShown() override;
    void Tick(float dt) override;
    void KaiPiBtn();
    void UpLevelBtn();

    DongTianKaiPi& KaiPi() const { return *kaiPi_; }
    DongTianUpLv& UpLv() const { return *upLv_; }

    Button* kaiPiBtn = nullptr;
    Button* upLevelBtn = nullptr;
    Button* closeBtn = nullptr;
    std::array<Picture, 2> btnSp{};

private:
    void ShowTab(bool opening);
    std::unique_ptr<DongTianKaiPi> kaiPi_;
    std::unique_ptr<DongTianUpLv> upLv_;
    bool opening_ = true;
    // Stays true after the first placing, so returning to the tab does not shuffle the randomly
    // placed markers.
    bool markersPlaced_ = false;
};

}  // namespace td
