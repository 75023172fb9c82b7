#pragma once
#include <string>

#include "engine/Geometry.h"

namespace td {

// We ship no art: every picture is a small descriptor that the renderer draws procedurally.
enum class Shape {
    None,       // draws nothing (a transparent hit area)
    Rect,       // flat rectangle
    RoundRect,  // rounded panel or button face
    Panel,      // rounded panel with a gold frame
    Disc,       // filled circle, e.g. a race emblem
    Ring,       // circle outline
    Gem,        // faceted diamond, a treasure
    Orb,        // glowing orb with a halo, a seed or the absorption point
    Zigzag,     // lightning bolt
    Spiral,     // vortex
    Star,       // five-pointed star
    Planet,     // disc with a ring band
    Outline,    // rounded-rectangle outline that glows, a highlight around a rectangular widget
};

struct Picture {
    Shape shape = Shape::None;
    Color fill{255, 255, 255, 255};
    Color accent{255, 215, 120, 255};
    std::string glyph;  // optional character drawn in the middle (e.g. a race's first character)
    friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace td
