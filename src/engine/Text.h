#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

enum class TextAlign { Left, Center, Right };

// One laid-out glyph: six vertices as two triangles, positions relative to the node's centre.
// The renderer fills the mesh from the font when the text changes; effects may recolour vertices.
struct GlyphVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct GlyphMesh {
    std::vector<GlyphVertex> vertices;  // six per glyph
    std::uint64_t builtFor = 0;         // the text version the mesh was built for
    int atlasPage = 0;
};

// A label: UTF-8 text with <color=#RRGGBB> runs and '\n' line breaks, wrapped to the node's width.
class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string text, int fontSize = 28, Color color = Color{}) :
        text_(std::move(text)), fontSize_(fontSize), color_(color) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align);

    // Grows each time something that changes the layout changes.
    std::uint64_t Version() const { return version_; }
    GlyphMesh mesh;

private:
    void Touch() { ++version_; }
    std::string text_;
    int fontSize_ = 28;
    Color color_{};
    TextAlign align_ = TextAlign::Center;
    std::uint64_t version_ = 1;
};

}  // namespace td
