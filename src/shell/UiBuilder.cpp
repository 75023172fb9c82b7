/*
 * Builds widgets by layering small helpers: a positioned box underlies each one, and images,
 * labels, buttons and pop-up parts are added on top. A pop-up starts with its frame, whose size
 * then places the title and close buttons. Positions count from the parent's centre, with y
 * growing downwards. Both close buttons share one private builder, so sound and back-key handling
 * stay the same.
 */
#include "shell/UiBuilder.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/PanelDH.h"
#include "shell/Palette.h"

namespace td::ui {

Node& Box(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.position = {position.x, position.y, 0};
    n.size = size;
    n.anchor = AnchorForSize(size);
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
    // The label is a child as large as the button, which keeps the text centred on its face.
    Label(n, "Text", {0, 0}, size, label, fontSize, palette::kGoldPale);
    return n.Add<Button>();
}

Node& Blocker(Node& parent, const std::string& name) {
    Node& n = Box(parent, name, {0, 0}, {kLayoutWidth, kLayoutHeight});
    n.raycastTarget = true;
    n.Add<Image>(td::Picture{Shape::Rect, Color::Rgb(0x000000, 150), Color::Rgb(0x000000, 0), ""});
    return n;
}

// The mask goes in before the frame, making it the earlier sibling, and both take taps. Widgets
// belong in the returned frame, not in the root.
Node& PopupFrame(Node& root, const std::string& name, Vec2 position, Vec2 size, Color fill, Color border) {
    Blocker(root, "Mask");
    Node& frame = Box(root, name, position, size);
    frame.raycastTarget = true;
    frame.Add<Image>(td::Picture{Shape::Panel, fill, border, ""});
    frame.Add<PanelDH>();
    return frame;
}

// In a frame 920 high the title sits at -460 + 60 = -400. The 160 taken off the width leaves 80 on
// each side, enough for the corner button, which reaches 76 in from the edge.
Text& PopupTitle(Node& frame, const std::string& text, int fontSize) {
    return Label(frame, "Title", {0, -frame.size.y / 2 + 60}, {frame.size.x - 160, 60}, text, fontSize,
                 palette::kGoldPale);
}

namespace {

Button& CloseButton(Node& frame, const std::string& name, Vec2 position, Vec2 size, const std::string& label,
                    int fontSize, std::function<void()> onClose) {
    Button& button = TextButton(frame, name, position, size, label, fontSize);
    button.closesOnBack = true;  // the back key closes the pop-up the same way
    button.AddListener([onClose = std::move(onClose)] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        // An empty callback is allowed; the tap then only plays the sound.
        if (onClose) onClose();
    });
    return button;
}

}  // namespace

Button& CornerClose(Node& frame, const std::string& name, std::function<void()> onClose) {
    constexpr float kSide = 64, kInset = 44;
    const Vec2 at{frame.size.x / 2 - kInset, -frame.size.y / 2 + kInset};
    Button& button = CloseButton(frame, name, at, {kSide, kSide}, "×", 40, std::move(onClose));
    // It answers a fingertip in an area grown towards the corner, off the tabs and title below it; a frame as wide
    // as the screen still has all of it on the screen.
    button.GetNode().touchShift = {6, -16};
    return button;
}

Button& BottomClose(Node& frame, const std::string& name, const std::string& label, std::function<void()> onClose,
                    Vec2 size, float gap) {
    // Puts the button's lower edge `gap` above the frame's: for a height of 920, a button of 80
    // and a gap of 44, the centre is 460 - 40 - 44 = 376.
    const Vec2 at{0, frame.size.y / 2 - size.y / 2 - gap};
    const int fontSize = size.y >= 80 ? 32 : 28;
    return CloseButton(frame, name, at, size, label, fontSize, std::move(onClose));
}

}  // namespace td::ui
