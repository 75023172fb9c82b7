#pragma once
#include <string_view>

#include "engine/TextLayouter.h"

namespace td::test {

// A layouter without a font: each byte of the text becomes one vertex that carries the byte, the size, the
// alignment, the width and the colour, so two meshes are equal exactly when they were laid out from the same label
// state. `page` tells which layouter built a mesh; `calls` counts the layouts.
class RecordingLayouter : public TextLayouter {
public:
    explicit RecordingLayouter(int page = 1) : page_(page) {}
    void Layout(std::string_view text, int pixelSize, Color base, float width, TextAlign align,
                GlyphMesh& mesh) override {
        ++calls;
        mesh.vertices.clear();
        mesh.atlasPage = page_;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<float>(static_cast<unsigned char>(text[i]));
            mesh.vertices.push_back({{static_cast<float>(i), width},
                                     {byte, static_cast<float>(pixelSize * 10 + static_cast<int>(align))},
                                     base});
        }
    }
    int calls = 0;

private:
    int page_;
};

// What a label's mesh holds when it is laid out now, modifier included.
inline GlyphMesh FreshMesh(TextLayouter& layouter, const Text& text, float width) {
    GlyphMesh mesh;
    layouter.Layout(text.GetText(), text.FontSize(), text.GetColor(), width, text.Align(), mesh);
    if (MeshModifier* modifier = text.GetMeshModifier()) modifier->ModifyMesh(mesh);
    return mesh;
}

inline bool SameVertices(const GlyphMesh& a, const GlyphMesh& b) {
    if (a.atlasPage != b.atlasPage || a.vertices.size() != b.vertices.size()) return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const GlyphVertex& x = a.vertices[i];
        const GlyphVertex& y = b.vertices[i];
        if (!(x.position == y.position) || !(x.uv == y.uv) || !(x.color == y.color)) return false;
    }
    return true;
}

}  // namespace td::test
