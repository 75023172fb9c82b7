#pragma once
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Text.h"

namespace td {

// Turns a label's rich text into glyph quads: the font side of text, which the engine does not know. A front end
// that draws hands one to the scene, and the frame's layout step builds the meshes of shown labels with it.
class TextLayouter {
public:
    virtual ~TextLayouter() = default;
    // Lays out rich text into `mesh`: positions relative to the centre of a box `width` wide (0: no wrapping).
    // Does not touch mesh.builtFor or mesh.builtWidth.
    virtual void Layout(std::string_view text, int pixelSize, Color base, float width, TextAlign align,
                        GlyphMesh& mesh) = 0;
};

}  // namespace td
