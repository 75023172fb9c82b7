#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Scene;

enum class TextAlign { Left, Center, Right };

// One laid-out glyph: six vertices as two triangles, in the order top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left; positions relative to the node's centre.
// The frame's layout step fills the mesh from the font when the text changes; a mesh modifier may then recolour
// vertices. Drawing only reads it.
struct GlyphVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct GlyphMesh {
    std::vector<GlyphVertex> vertices;  // six per glyph
    std::uint64_t builtFor = 0;         // the text version the mesh was built for
    float builtWidth = 0;               // the node width it was wrapped at
    int atlasPage = 0;
    // Different for each build of any mesh (0: never built), so a drawer that kept what it worked out from one
    // build knows it still holds without reading the vertices again.
    std::uint64_t revision = 0;
};

// Rewrites a label's glyph mesh each time it is rebuilt (a colour gradient, for example).
class TextLayouter;

class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(GlyphMesh& mesh) = 0;
};

// A label: UTF-8 text with <color=#RRGGBB> runs and '\n' line breaks, wrapped to the node's width.
// Each change that alters its layout queues it with its scene, whose layout step lays out only what was queued
// (see Scene::BuildTextMeshes).
class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string text, int fontSize = 28, Color color = Color{}) :
        text_(std::move(text)), fontSize_(fontSize), color_(color) {}
    ~Text() override;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    const std::string& GetText() const { return text_; }
    // Replaces the text, comparing first: an unchanged text is neither copied nor laid out again, so a screen
    // may set its labels every frame.
    void SetText(std::string_view text);
    void SetText(std::string&& text);
    void SetText(const char* text) { SetText(std::string_view(text)); }
    // Sets the text that these pieces make end to end, comparing piece by piece first: a screen that composes a
    // label every frame neither builds the whole string nor allocates while the text stays the same.
    void SetJoinedText(std::initializer_list<std::string_view> pieces);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align);

    // The modifier that rewrites the mesh after each rebuild (null: none). It must outlive the label or be
    // removed first; a component on the label's own node does.
    MeshModifier* GetMeshModifier() const { return modifier_; }
    void SetMeshModifier(MeshModifier* modifier);
    // Asks for the mesh to be rebuilt (and modified again) before it is next drawn. A label whose node width is
    // written directly after it was laid out asks this way too (the view's growth queues the labels it widens).
    void SetVerticesDirty() { Touch(); }
    // Whether the mesh shows the current text wrapped at this width.
    bool MeshCurrent(float width) const { return mesh.builtFor == version_ && mesh.builtWidth == width; }
    // Lays the text out again at this width and lets the modifier rewrite the result.
    void RebuildMesh(TextLayouter& layouter, float width);
    // Lets the modifier rewrite the mesh as it stands.
    void ModifyMesh() {
        if (modifier_) modifier_->ModifyMesh(mesh);
    }

    // Grows each time something that changes the layout changes.
    std::uint64_t Version() const { return version_; }
    GlyphMesh mesh;

protected:
    void OnAttached() override { Queue(); }

private:
    friend class Scene;
    void Touch() {
        ++version_;
        Queue();
    }
    // Joins the scene's queue of labels to lay out, once (nothing happens outside a scene or without a font).
    void Queue();
    std::string text_;
    int fontSize_ = 28;
    Color color_{};
    TextAlign align_ = TextAlign::Center;
    MeshModifier* modifier_ = nullptr;
    std::uint64_t version_ = 1;
    Scene* queuedIn_ = nullptr;  // the scene whose queue holds this label, at queueSlot_
    std::size_t queueSlot_ = 0;
};

}  // namespace td
