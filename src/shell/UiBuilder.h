#pragma once
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace td {

class Node;
class Text;
class Button;
class Image;

// Small helpers that build the common widgets, so every screen looks alike.
namespace ui {

Node& Box(Node& parent, const std::string& name, Vec2 position, Vec2 size);
Image& Picture(Node& parent, const std::string& name, Vec2 position, Vec2 size, td::Picture picture);
Text& Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            int fontSize = 28, Color color = Color{0xf3, 0xec, 0xd8, 255});
// A button with a face picture and a centred label child named "Text".
Button& TextButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& label,
                   int fontSize = 28);
// A full-screen dim layer that takes every tap (pop-up backgrounds).
Node& Blocker(Node& parent, const std::string& name);
// A pop-up over a screen: a dim layer named "Mask" over everything beneath, then a framed panel that takes
// taps and opens with its bounce. Returns the panel, where the pop-up's widgets go.
Node& PopupFrame(Node& root, const std::string& name, Vec2 position, Vec2 size,
                 Color fill = Color{0x16, 0x20, 0x4a, 255}, Color border = Color{0xe8, 0xc1, 0x5a, 255});
// The title line of a pop-up: a large gold label named "Title", centred 60 below the frame's top edge.
Text& PopupTitle(Node& frame, const std::string& text, int fontSize = 40);
// The close buttons below play the tap sound, then run onClose; the back key (Escape) taps them too while they
// are the top-most close a player could reach, so backing out saves whatever the close button saves.
// The "×" close button in a pop-up's top-right corner.
Button& CornerClose(Node& frame, const std::string& name, std::function<void()> onClose);
// A labelled close button on a pop-up's bottom edge, `gap` above it.
Button& BottomClose(Node& frame, const std::string& name, const std::string& label, std::function<void()> onClose,
                    Vec2 size = {220, 70}, float gap = 44);

}  // namespace ui
}  // namespace td
