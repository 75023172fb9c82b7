/*
 * Walks a node tree, parents before children, and grades the labels named "Title"; one that
 * already has a mesh modifier keeps it.
 */
#include "effects/TitleGradients.h"

#include "engine/Node.h"
#include "engine/Text.h"

namespace td {

void TitleGradients::GradeTitle(Text& title) { ColorGradientText::Attach(title, kTop, kTop, kFoot, kFoot, false); }

void TitleGradients::Grade(Node& node) {
    if (node.Name() == "Title")
        if (auto* text = node.Get<Text>(); text && !text->GetMeshModifier()) GradeTitle(*text);
    for (const auto& child : node.Children()) Grade(*child);
}

}  // namespace td
