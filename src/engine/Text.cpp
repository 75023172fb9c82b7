#include "engine/Text.h"

#include "engine/TextLayouter.h"

namespace td {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    Touch();
}

void Text::SetText(std::string&& text) {
    if (text == text_) return;
    text_ = std::move(text);
    Touch();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Touch();
}

void Text::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Touch();
}

void Text::SetMeshModifier(MeshModifier* modifier) {
    if (modifier == modifier_) return;
    modifier_ = modifier;
    Touch();
}

void Text::SetAlign(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    Touch();
}

void Text::RebuildMesh(TextLayouter& layouter, float width) {
    layouter.Layout(text_, fontSize_, color_, width, align_, mesh);
    ModifyMesh();
    mesh.builtFor = version_;
    mesh.builtWidth = width;
}

}  // namespace td
