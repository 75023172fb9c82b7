#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_render.h>

#include "engine/Effect.h"
#include "engine/Picture.h"
#include "engine/Text.h"

namespace td {

class GlyphAtlas;

// Where a node is drawn: its centre in layout pixels, its size before scale, its world scale and its rotation
// (degrees clockwise, around the centre).
struct Placement {
    Vec2 center;
    Vec2 size;
    Vec2 scale{1, 1};
    float rotation = 0;
};

// How a node's colours are changed on the way out: multiplied by a tint, and greyed when dimmed.
struct Shade {
    Color tint{255, 255, 255, 255};
    bool dimmed = false;
};

// Draws every procedural picture, the glyph meshes of texts, and the stand-ins for particle effects,
// all as coloured triangles (soft gradients come from the vertex colours).
class PicturePainter {
public:
    PicturePainter(SDL_Renderer* renderer, GlyphAtlas& atlas);

    void Paint(const Picture& picture, const Placement& at, const Shade& shade);
    // A text's mesh (positions relative to the node's centre), with a soft drop shadow.
    void PaintText(const GlyphMesh& mesh, int fontSize, const Placement& at, const Shade& shade);
    // An effect while it plays.
    void PaintEffect(const Effect& effect, const Placement& at, const Shade& shade);

private:
    void PaintGlyph(const std::string& glyph, const Picture& picture, const Placement& at, const Shade& shade);
    void Flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    GlyphAtlas& atlas_;
    std::vector<SDL_Vertex> vertices_;
    // The centred glyph of pictures, laid out once per text and size.
    std::map<std::pair<std::string, int>, GlyphMesh> glyphMeshes_;
};

}  // namespace td
