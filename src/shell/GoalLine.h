#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "shell/PanelId.h"

namespace td {

class Node;
class Text;

// The main screen's next goal (`goalTxt`): one line naming the player's next milestone and how far it is, chosen
// from what the player has not reached yet; a tap opens the screen that leads there. Shown once the first-run
// guide is over.
class GoalLine {
public:
    // What the choice reads of the player's game.
    struct State {
        bool shown = false;       // the saves are in and the first-run guide is over
        int races = 0;            // races in the roster
        int level = 1;            // world level
        std::int64_t zhanLi = 0;  // total combat power
        std::int64_t requestZl = 0;  // combat power the next demon invasion asks for
        bool taskOpen = false;    // the demons are on their way (the task window is open)
        bool kaiTianOpen = false; // the tournament has been revealed
        int tournaments = 0;      // tournaments fought to the final
        bool operator==(const State&) const = default;
    };
    struct Goal {
        std::string text;  // empty: no line
        PanelId target = PanelId::YunYu;
    };
    // The first goal of the list that the player has not reached: four races (the tournament opens), power
    // for demons already on their way, the first tier at world level 10, a first tournament, power for the next
    // invasion, the next tier; past the last tier, the next world level.
    static Goal Choose(const State& s);
    // The player's state as it stands.
    static State Current();

    // Builds the line under `parent`; a tap calls `open` with the goal's screen.
    void Build(Node& parent, std::function<void(PanelId)> open);
    // Rewrites the line when the state it was written for has changed.
    void Refresh();

    Text* goalTxt = nullptr;

private:
    Node* strip_ = nullptr;
    State shownFor_;
    bool written_ = false;
    Goal goal_;
};

}  // namespace td
