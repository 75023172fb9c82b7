#pragma once
#include <array>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Image;
class Text;

// The outcome of a demon invasion: the world's combat power against the requirement. Leaving the screen
// applies the losses (and the reward of a victory) and raises the requirement for the next invasion.
class TianMoFightPanel : public Panel {
public:
    TianMoFightPanel(GameContext& ctx, Node& parent);
    void OnShown() override;

    // Victory: 10 % of every realm of every race die (part reborn); 50 origin and 10 world will.
    void FightWin();
    // Defeat: 60 % die, or 10 % after the reduce-losses offer was taken.
    void FightFial();
    // The reduce-losses offer: the defeat costs 10 % instead of 60 %, then the screen closes.
    void GGReduce();

    Text* resultTxt = nullptr;
    Node* winBg = nullptr;
    Node* winBg1 = nullptr;
    Text* winTxt = nullptr;
    Node* failBg = nullptr;
    Text* failTxt = nullptr;
    Button* quitBtn = nullptr;
    Image* quitImg = nullptr;
    std::array<Picture, 2> btnSp;
    Button* GGBtn = nullptr;
    Node* redImg = nullptr;
    bool isLookGG = false;

private:
    // The colour of the quit button's label, readable on the face it shows.
    void QuitLabel(Color color);
    // The world's combat power meets the requirement.
    static bool Won();
    void Quit();
    // What every way out does: backgrounds off, totals recomputed, requirement raised, screen hidden.
    void Finish();
};

}  // namespace td
