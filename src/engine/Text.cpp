/*
 * Holds a label's text and style and decides when its mesh is out of date. Setters return early on
 * an equal value; a real change goes through Touch(), which raises the version and queues the
 * label with its scene. RebuildMesh then lays the text out and stamps the mesh with the version
 * and width that MeshCurrent() compares.
 */
#include "engine/Text.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextLayouter.h"

namespace td {

Text::~Text() {
    if (queuedIn_) queuedIn_->ForgetText(*this);
}

void Text::Queue() {
    // A change made before the label is attached is not lost, as OnAttached queues it then.
    if (queuedIn_ || !Attached()) return;
    if (Scene* scene = GetNode().GetScene()) scene->QueueText(*this);
}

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

void Text::SetJoinedText(std::initializer_list<std::string_view> pieces) {
    std::size_t at = 0;
    bool same = true;
    for (std::string_view piece : pieces) {
        // The position grows only by pieces that matched in full, so it cannot pass the end of
        // text_, where compare() would throw.
        if (text_.compare(at, piece.size(), piece) != 0) {
            same = false;
            break;
        }
        at += piece.size();
    }
    // Matching pieces may cover only the front of a longer text: "ab" and "c" match "abcd" but end
    // at 3 of 4.
    if (same && at == text_.size()) return;
    // A piece that views this very text is read before the text is overwritten.
    const auto inside = [this](std::string_view piece) {
        return !piece.empty() && piece.data() >= text_.data() && piece.data() < text_.data() + text_.size();
    };
    std::string joined;
    // Writing straight into text_ reuses its capacity; the extra string is needed only when a
    // piece points into it.
    std::string& into = std::any_of(pieces.begin(), pieces.end(), inside) ? joined : text_;
    into.clear();
    for (std::string_view piece : pieces) into.append(piece);
    if (&into == &joined) text_ = std::move(joined);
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
    static std::uint64_t builds = 0;
    mesh.revision = ++builds;
}

}  // namespace td
