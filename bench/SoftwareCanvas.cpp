#ifdef TIANDAO_BENCH_DRAWS
#include "SoftwareCanvas.h"

#include <SDL_ttf.h>

#include "engine/Scene.h"
#include "frontend/Letterbox.h"

namespace td::bench {

SoftwareCanvas::SoftwareCanvas(int width, int height, Uint32 format, bool windowed) {
    SDL_Init(windowed ? SDL_INIT_VIDEO : 0);
    TTF_Init();
    if (windowed) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("bench", 0, 0, width, height, 0);
        format = SDL_PIXELFORMAT_RGB888;  // as the game draws a software window: into a picture of its own
    }
    if (!windowed || window) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    if (!sdl) return;
    atlas = std::make_unique<GlyphAtlas>(sdl);
    if (!atlas->Open(GlyphAtlas::FindFont(""))) {
        atlas.reset();
        return;
    }
    // As the game draws: at the output's own pixels, glyphs rasterised for them.
    const float scale = Letterbox(width, height).Scale();
    atlas->SetScale(scale);
    // Into the surface itself when it is the layout picture's size and opaque, as the game draws in software.
    renderer = std::make_unique<Renderer>(sdl, *atlas, Vec2{kLayoutWidth, kLayoutHeight}, scale, surface, window);
}

SoftwareCanvas::~SoftwareCanvas() {
    if (attached) attached->SetTextLayouter(nullptr);
    renderer.reset();
    atlas.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}

void SoftwareCanvas::Attach(Scene& scene) {
    if (!atlas || attached == &scene) return;
    if (attached) attached->SetTextLayouter(nullptr);
    attached = &scene;
    scene.SetTextLayouter(atlas.get());
    scene.BuildTextMeshes();
}

void SoftwareCanvas::Draw(Scene& scene) {
    if (!renderer) return;
    Attach(scene);
    renderer->Draw(scene);
    renderer->Present();
}

}  // namespace td::bench
#endif
