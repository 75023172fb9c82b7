#include "shell/UiBuilder.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/PanelDH.h"
#include "shell/Palette.h"

namespace td::ui {

Node& Box(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.position = {position.x, position.y, 0};
    n.size = size;
    return n;
}

Image& Picture(Node& parent, const std::string& name, Vec2 position, Vec2 size, td::Picture picture) {
    return Box(parent, name, position, size).Add<Image>(std::move(picture));
}

Text& Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text, int fontSize,
            Color color) {
    return Box(parent, name, position, size).Add<Text>(text, fontSize, color);
}

Button& TextButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& label,
                   int fontSize) {
    Node& n = Box(parent, name, position, size);
    n.raycastTarget = true;
    n.Add<Image>(td::Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""});
    Label(n, "Text", {0, 0}, size, label, fontSize, palette::kGoldPale);
    return n.Add<Button>();
}

Node& Blocker(Node& parent, const std::string& name) {
    Node& n = Box(parent, name, {0, 0}, {kLayoutWidth, kLayoutHeight});
    n.raycastTarget = true;
    n.Add<Image>(td::Picture{Shape::Rect, Color::Rgb(0x000000, 150), Color::Rgb(0x000000, 0), ""});
    return n;
}

Node& PopupFrame(Node& root, const std::string& name, Vec2 position, Vec2 size, Color fill, Color border) {
    Blocker(root, "Mask");
    Node& frame = Box(root, name, position, size);
    frame.raycastTarget = true;
    frame.Add<Image>(td::Picture{Shape::Panel, fill, border, ""});
    frame.Add<PanelDH>();
    return frame;
}

}  // namespace td::ui
