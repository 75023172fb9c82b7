#pragma once
#include <cstdint>

namespace td {

// Blends rows of ARGB8888 pixels (colours not multiplied by their opacity) onto rows of a 32-bit picture whose
// colour channels sit where ARGB8888's do (ARGB8888, or RGB888 with a padding byte on top), giving exactly the
// pixels SDL's software blit gives, padding byte included, so a picture composed here equals one SDL composed.
// SDL's blend gives each channel (s * a >> 8) + (d * (255 - a) >> 8), the destination's top byte taken as a
// channel whose source is 255; a clear source pixel leaves the destination, an opaque one replaces it. The source's
// half is worked out once, by Prepare, for a picture blended many times. Blend takes as many pixels at a step as the
// processor can: eight with AVX2, four with SSE2 (every x86-64), each channel in a 16-bit lane; elsewhere one.
class PixelBlend {
public:
    enum class Lanes { One, Four, Eight };
    // Whether this build on this processor blends so many pixels at a step.
    static bool Has(Lanes lanes);
    // Turns source pixels into the form Blend takes: an opaque or a clear pixel stays as it is, any other keeps its
    // opacity in its top byte and gets its colours times its opacity, s * a >> 8.
    static void Prepare(std::uint32_t* pixels, int count);
    // What SDL_BlitSurface does with SDL_BLENDMODE_BLEND, from prepared pixels.
    static void Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count);
    // The same, so many pixels at a step (tests check each way there is).
    static void Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count, Lanes lanes);
    // What SDL_BlitSurface does with SDL_BLENDMODE_BLEND onto RGB888 from pixels as they are (not prepared),
    // modulated by `tint` (ARGB8888: its colours multiply the source's, its opacity the source's opacity), as SDL
    // modulates a texture's copy by its colour and alpha mods. SDL works out a modulated blend its own way, in
    // whole divisions by 255; an untinted one as Blend does. The padding byte is left 0 (SDL's modulated blend) or
    // as Blend leaves it.
    static void BlendTinted(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t tint);
    // What SDL_BlitSurface does with SDL_BLENDMODE_NONE from opaque pixels, prepared or not: the source's colours;
    // its opacity too onto ARGB8888, a zero padding byte onto RGB888 (`keepAlpha` false).
    static void Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha);
};

}  // namespace td
