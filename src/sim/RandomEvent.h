#pragma once
#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// The events screen: the running event's headline, crisis line, countdown and race cards, and the two
// result panels (gifts of a prayer, outcome of a war) that open above the cards.
class RandomEvent : public Panel {
public:
    RandomEvent(GameContext& ctx, Node& parent);
    // Takes its red dot from the main screen.
    void OnCreated() override;
    // The cards' buttons follow origin and their used flags.
    void Tick(float dt) override;

    // Close: recompute the race totals, save everything, put out the red dot and hide.
    void OnHide();
    // The result panels' quit buttons: hide the panel and clear the event's cards.
    void ResultQuit();
    void FightResultQuit();

    Text* titleTxt = nullptr;
    Node* crisistBg = nullptr;
    Text* crisistTxt = nullptr;
    Text* timerTxt = nullptr;
    Node* pos = nullptr;
    Node* redImg = nullptr;  // the red dot on the main screen's events button
    Button* closeBtn = nullptr;

    Node* resultPanel = nullptr;
    Node* resultPos = nullptr;
    Button* resultQuitBtn = nullptr;

    Node* fightResultPanel = nullptr;
    Text* fightResultTxt = nullptr;
    Node* fightTxtPos = nullptr;
    Button* fightResultQuitBtn = nullptr;

    // While no event runs: when the next one comes and what comes with it.
    Node* quietPanel = nullptr;
    Text* nextEventTxt = nullptr;

private:
    void BuildQuietLines(Node& frame);
    void ShowQuiet();
    int shownSeconds_ = -1;
    void BuildResultPanel();
    void BuildFightResultPanel();
};

}  // namespace td
