#pragma once
#ifdef TIANDAO_BENCH_DRAWS
#include <memory>

#include <SDL.h>

#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"

namespace td::bench {

// The game's renderer drawing into a picture with SDL's software renderer, as on a machine without a GPU; with
// `windowed`, into a real window instead (needs a display: run under xvfb-run). It draws at the output's pixels.
struct SoftwareCanvas {
    SoftwareCanvas(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGB888, bool windowed = false);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Hands the font to the scene, so its frames build the glyph meshes of shown labels, and builds them now.
    void Attach(Scene& scene);
    // Draws the scene (attached first if it is not yet) and copies it to the output; does nothing when no font
    // could be opened.
    void Draw(Scene& scene);

    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<Renderer> renderer;
    Scene* attached = nullptr;  // must outlive the canvas
};

}  // namespace td::bench
#endif
