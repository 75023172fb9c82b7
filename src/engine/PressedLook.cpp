/*
 * Darkens the images of a held widget's subtree and remembers both tints of each, so that release
 * can undo exactly its own change. Saved nodes are plain pointers and must outlive the hold.
 */
#include "engine/PressedLook.h"

#include "engine/Image.h"
#include "engine/Node.h"

namespace td {
namespace {

std::uint8_t Darker(std::uint8_t channel) {
    // Adding a half rounds to nearest: 255 becomes 183.6, then 184.
    return static_cast<std::uint8_t>(static_cast<float>(channel) * PressedLook::kShade + 0.5f);
}

template <class F>
void VisitImages(Node& node, const F& visit) {
    if (auto* image = node.Get<Image>()) visit(node, *image);
    for (const auto& child : node.Children()) VisitImages(*child, visit);
}

}  // namespace

void PressedLook::Press(Node& widget) {
    // Pressing twice without this would save the darkened tints as the originals.
    Release();
    held_ = &widget;
    VisitImages(widget, [this](Node& node, Image& image) {
        const Color before = image.tint;
        image.tint = Color{Darker(before.r), Darker(before.g), Darker(before.b), before.a};
        saved_.push_back({&node, before, image.tint});
    });
}

void PressedLook::Release() {
    for (const Saved& s : saved_) {
        auto* image = s.node->Get<Image>();
        // A tint someone else set during the hold is theirs to keep.
        if (image && image->tint == s.pressed) image->tint = s.before;
    }
    saved_.clear();
    held_ = nullptr;
}

}  // namespace td
