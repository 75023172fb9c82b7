#pragma once
#include "engine/Picture.h"
#include "frontend/PaintGeometry.h"

namespace td::paint {

// How far (local units) a picture may draw beyond its rectangle: shadows below panels and buttons, soft edges.
float Overhang(Shape shape);

// The triangles of a picture's shape, `hw` x `hh` half-extents, in the pen's frame (every shape but the empty one).
void BuildShape(Pen& pen, const Picture& pic, float hw, float hh);

}  // namespace td::paint
