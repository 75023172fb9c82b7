#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>

namespace td {

// Copying opaque pixels needs no blending, which a software renderer does pixel by pixel at many times the cost of
// a plain copy. Panels, bars and buttons are opaque but for their soft rims: their picture is copied as an opaque
// core, without blending, and the four strips around it, blended.

// A large rectangle around the middle of an ARGB8888 picture whose pixels are all opaque; empty when there is none
// worth splitting the copy for.
SDL_Rect OpaqueCore(const std::vector<std::uint32_t>& pixels, int width, int height);

// Copies the whole `width` x `height` texture, unscaled, with its top-left corner at (x, y): its core without
// blending, the rest with the texture's usual blending. Gives the same pixels as one blended copy.
void CopyAroundCore(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const SDL_Rect& core, int x, int y);

}  // namespace td
