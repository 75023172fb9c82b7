#pragma once
#include <cstdint>
#include <string>

#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// The task screen of a demon invasion: the combat power the world must reach before the demons arrive.
class RenWuPanel : public Panel {
public:
    RenWuPanel(GameContext& ctx, Node& parent);
    void OnShown() override;
    // Keeps the text right even when the screen was lit by activating its node.
    void Tick(float dt) override;

    // This screen's number form: whole 万, one decimal for 亿 and 兆, whole 万兆. Only `num` is used.
    static std::string ExchangeReturnWan(std::int64_t num, std::int64_t yi, std::int64_t zao, std::int64_t wanzao);

    Text* renwuTxt = nullptr;
    Button* closeBtn = nullptr;

private:
    void RefreshText();
    std::string shownRequest_;  // the requirement renwuTxt was last written for
};

}  // namespace td
