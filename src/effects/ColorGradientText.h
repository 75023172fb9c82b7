#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Text.h"

namespace td {

// A colour with four float channels (red, green, blue, alpha), each nominally 0 to 1.
struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

// Tints a label with a four-colour gradient by rewriting the vertex colours of its glyph quads each time the
// label's mesh is rebuilt; positions and texture coordinates pass through untouched. Per glyph, color1 to color4
// are the top-left, top-right, bottom-right and bottom-left corners of every glyph; across the whole text they run
// from the first glyph to the last. It sits on the label's own node, so both go together.
class ColorGradientText : public Component, public MeshModifier {
public:
    // Puts a gradient on the label of a node.
    static ColorGradientText& Attach(Text& text, ColorF c1, ColorF c2, ColorF c3, ColorF c4, bool wholeText);

    void ModifyMesh(GlyphMesh& vh) override;
    // Per-glyph mode: the four corner colours on every glyph.
    void ModifyVertices(std::vector<GlyphVertex>& verts) const;
    // Whole-text mode: the corners of the text fixed, every other vertex interpolated by its glyph's place.
    void ModifyVertices1(std::vector<GlyphVertex>& verts) const;
    // Replaces the colour of one vertex.
    static void setColor(std::vector<GlyphVertex>& verts, int index, Color c);
    // Each channel clamped to 0..1, times 255, rounded to the nearest integer with halves to the even one.
    static Color ToColor32(ColorF c);
    // All four channels from a to b, t clamped to 0..1.
    static ColorF Lerp(ColorF a, ColorF b, float t);

    // Switches the effect on or off; the label is rebuilt either way.
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    // Changes the colours or the mode and rebuilds the label.
    void Set(ColorF c1, ColorF c2, ColorF c3, ColorF c4, bool wholeText);

    ColorF color1, color2, color3, color4;
    bool IsUseWholeGradient = false;
    std::vector<GlyphVertex> stream;

private:
    Text* text_ = nullptr;
    bool active_ = true;
};

}  // namespace td
