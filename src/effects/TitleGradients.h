#pragma once
#include "effects/ColorGradientText.h"
#include "state/Manager.h"

namespace td {

class Node;
class Text;

// Gives every title of the game (each label named "Title", as ui::PopupTitle builds them) the gold title
// gradient, once every screen exists.
class TitleGradients : public Manager {
public:
    explicit TitleGradients(Node& root) : root_(root) {}
    void Start() override { Grade(root_); }

    // The title look: pale gold at the top of each glyph, deep gold at its foot.
    static void GradeTitle(Text& title);
    // Grades the titles under a node that have no mesh modifier yet.
    static void Grade(Node& node);

    static constexpr ColorF kTop{1.0f, 0.97f, 0.80f, 1};
    static constexpr ColorF kFoot{0.91f, 0.62f, 0.20f, 1};

private:
    Node& root_;
};

}  // namespace td
