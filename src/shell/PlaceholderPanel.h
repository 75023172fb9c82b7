#pragma once
#include <functional>
#include <string>

#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// Stands in for a screen that a later version brings: a titled pop-up with a short note and a close button.
// Its root carries the real screen's name, so buttons, tests and --open already reach it under that name.
class PlaceholderPanel : public Panel {
public:
    PlaceholderPanel(GameContext& ctx, Node& parent, const std::string& screenName, const std::string& title);

    // Adds one more line of text under the note, named `name` (a field the real screen will have).
    Text& AddLine(const std::string& name, const std::string& text);
    // Closes the pop-up (the close button's action), then runs onClosed.
    void OnHide();

    Button* closeBtn = nullptr;
    Text* titleTxt = nullptr;
    std::function<void()> onClosed;

private:
    Node* frame_ = nullptr;
    float nextLineY_ = 70;
};

}  // namespace td
