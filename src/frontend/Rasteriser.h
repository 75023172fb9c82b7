#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>

namespace td::paint {

// Fills coloured triangles into ARGB pixels, each blended over what is there ("over", with straight alpha).
// Cached pictures are drawn with this rather than by the renderer: a software renderer blends every triangle
// through a temporary surface of its bounding box, which made a large picture cost tens of milliseconds.
// Pixel centres are sampled; a shared edge belongs to exactly one of its two triangles, so soft fans show no seams.
void FillTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<std::uint32_t>& pixels, int width, int height);

// How many pixels a row's run takes at a step: eight with AVX2, four with SSE2 (every x86-64), elsewhere one.
// Every way gives the same pixels, bit for bit; the one above takes the widest this processor has.
enum class RasterLanes { One, Four, Eight };
bool HasRasterLanes(RasterLanes lanes);
void FillTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<std::uint32_t>& pixels, int width, int height,
                   RasterLanes lanes);

}  // namespace td::paint
