#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameContext.h"

namespace td {

class Button;
class Image;
class Node;
class Text;
struct ShengLing;

// The result of one placed life seed: the race that won it and the beings it lifted by a realm, in two steps.
// The outcome is applied once, when the result first becomes visible (or when the seed screen closes first).
class TouFangPanel {
public:
    // Builds the result card under `parent` (hidden until its parent is shown).
    TouFangPanel(GameContext& ctx, Node& parent, const std::string& name, std::shared_ptr<ShengLing> race,
                 int seedGrade);

    // Computes, applies and shows the outcome; later calls do nothing.
    void JudgeMingZhongLv();
    // Hides and discards the card.
    void QuitBtn();

    // The share of beings (percent) a race moves when it wins a seed: the fortune bonus plus its level's share.
    // A fortune treasure of lv 0 is taken from the race here and gives nothing.
    static double Share(ShengLing& race);

    bool Applied() const { return applied_; }
    bool Dismissed() const { return dismissed_; }
    Node& GetNode() const { return *node_; }

    std::shared_ptr<ShengLing> shengling;
    int mingzhongType = 0;
    std::string mingzhongName;
    std::int64_t num1 = 0;
    std::int64_t num2 = 0;
    Text* titleTxt = nullptr;
    Text* Txt1 = nullptr;
    Text* Txt2 = nullptr;
    Image* roleImg = nullptr;
    Button* quitBtn = nullptr;

private:
    GameContext& ctx_;
    Node* node_ = nullptr;
    bool applied_ = false;
    bool dismissed_ = false;
};

}  // namespace td
