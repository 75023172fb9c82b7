/*
 * Recolours a label's glyph vertices when its mesh is built, either glyph by glyph or over the
 * whole run. Attach registers the effect as the label's mesh modifier; ModifyMesh then copies the
 * vertices into a buffer, has one of the two modes recolour them and puts them back. Both modes
 * count on six vertices a glyph. Set and SetActive mark the label's vertices dirty, so that a
 * rebuild shows the change.
 */
#include "effects/ColorGradientText.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace td {
namespace {

std::uint8_t Channel(float v) {
    if (!(v >= 0)) v = 0;  // NaN too
    // The cast needs a value that fits a byte, hence both limits. As for ties, 0.5 gives 127.5,
    // which becomes 128.
    if (v > 1) v = 1;
    // Round to nearest, ties to even (the default rounding mode).
    return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
}

}  // namespace

ColorGradientText& ColorGradientText::Attach(Text& text, ColorF c1, ColorF c2, ColorF c3, ColorF c4, bool wholeText) {
    auto& effect = text.GetNode().Add<ColorGradientText>();
    effect.text_ = &text;
    effect.color1 = c1;
    effect.color2 = c2;
    effect.color3 = c3;
    effect.color4 = c4;
    effect.IsUseWholeGradient = wholeText;
    text.SetMeshModifier(&effect);
    return effect;
}

void ColorGradientText::SetActive(bool active) {
    active_ = active;
    // There is no label until Attach has set one.
    if (text_) text_->SetVerticesDirty();
}

void ColorGradientText::Set(ColorF c1, ColorF c2, ColorF c3, ColorF c4, bool wholeText) {
    color1 = c1;
    color2 = c2;
    color3 = c3;
    color4 = c4;
    IsUseWholeGradient = wholeText;
    if (text_) text_->SetVerticesDirty();
}

Color ColorGradientText::ToColor32(ColorF c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

ColorF ColorGradientText::Lerp(ColorF a, ColorF b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ColorGradientText::setColor(std::vector<GlyphVertex>& verts, int index, Color c) {
    // An index outside the list is ignored, so callers need no check of their own.
    if (index < 0 || static_cast<std::size_t>(index) >= verts.size()) return;
    verts[static_cast<std::size_t>(index)].color = c;
}

void ColorGradientText::ModifyMesh(GlyphMesh& vh) {
    if (!active_) return;
    // The buffer is a member so that its storage can serve the next rebuild too.
    stream.assign(vh.vertices.begin(), vh.vertices.end());
    if (IsUseWholeGradient) {
        ModifyVertices1(stream);
    } else {
        ModifyVertices(stream);
    }
    vh.vertices.clear();
    vh.vertices.insert(vh.vertices.end(), stream.begin(), stream.end());
}

void ColorGradientText::ModifyVertices(std::vector<GlyphVertex>& verts) const {
    const Color c1 = ToColor32(color1), c2 = ToColor32(color2), c3 = ToColor32(color3), c4 = ToColor32(color4);
    // Whole quads only: a stray partial glyph at the end is left as it is.
    for (std::size_t i = 0; i + 5 < verts.size(); i += 6) {
        const int q = static_cast<int>(i);
        // A glyph is two triangles: top-left, top-right, bottom-right, then bottom-right,
        // bottom-left, top-left. Vertices 2 and 3 share a corner, as do 0 and 5, and must get the
        // same colour or the diagonal would show.
        setColor(verts, q, c1);
        setColor(verts, q + 1, c2);
        setColor(verts, q + 2, c3);
        setColor(verts, q + 3, c3);
        setColor(verts, q + 4, c4);
        setColor(verts, q + 5, c1);
    }
}

void ColorGradientText::ModifyVertices1(std::vector<GlyphVertex>& verts) const {
    if (verts.empty()) return;
    const int n = static_cast<int>(verts.size() / 6);
    if (n == 0) return;  // less than one glyph: nothing to grade
    // Counts whole glyphs only, so the offsets below land in the last complete one: last - 5 is
    // its top-right vertex, last - 4 and last - 3 its bottom-right pair.
    const int last = 6 * n;
    setColor(verts, 0, ToColor32(color1));
    setColor(verts, last - 5, ToColor32(color2));
    setColor(verts, last - 4, ToColor32(color3));
    setColor(verts, last - 3, ToColor32(color3));
    setColor(verts, 4, ToColor32(color4));
    // The loop below must leave these five alone. With 4 glyphs they are 0, 4, 19, 20 and 21. With
    // a single glyph only vertex 5 is left over, and its t of 0 gives color1, the same as in
    // per-glyph mode.
    auto corner = [last](int index) { return index == 0 || index == 4 || index == last - 5 || index == last - 4 || index == last - 3; };
    const float count = static_cast<float>(n);
    for (int q = 0; q < n; ++q) {
        const int i = 6 * q;
        // A glyph's right edge has the same t as the next one's left edge, so the colours meet: of
        // 4 glyphs, the second spans 0.25 to 0.5 and the third starts at 0.5.
        const float here = static_cast<float>(q) / count, next = static_cast<float>(q + 1) / count;
        const struct {
            int index;
            ColorF from, to;
            float t;
        } vertices[] = {
            {i, color1, color2, here},      {i + 1, color1, color2, next}, {i + 2, color3, color4, next},
            {i + 3, color3, color4, next},  {i + 4, color3, color4, here}, {i + 5, color1, color2, here},
        };
        for (const auto& v : vertices)
            if (!corner(v.index)) setColor(verts, v.index, ToColor32(Lerp(v.from, v.to, v.t)));
    }
}

}  // namespace td
