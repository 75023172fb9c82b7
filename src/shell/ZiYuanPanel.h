#pragma once
#include "shell/Panel.h"

namespace td {

class Button;
class Text;
struct ZiYuanInfo;

// The small pop-up a tap on a top-bar value opens: what it is, where it comes from, what it buys, and the
// current rate or state where there is one (kept current while open). One pop-up for all five values; what
// differs is the value's entry of ZiYuanInfo.
class ZiYuanPanel : public Panel {
public:
    ZiYuanPanel(GameContext& ctx, Node& parent);
    // Makes each top-bar box under `bar` a button that opens this pop-up with its entry.
    void Attach(Node& bar);
    void Open(const ZiYuanInfo& info);
    void Tick(float dt) override;

    Text* titleTxt = nullptr;
    Text* whatTxt = nullptr;
    Text* fromTxt = nullptr;
    Text* buysTxt = nullptr;
    Text* statusTxt = nullptr;
    Button* closeBtn = nullptr;
    Button* quitBtn = nullptr;

private:
    const ZiYuanInfo* info_ = nullptr;
    float sinceStatus_ = 0;
};

}  // namespace td
