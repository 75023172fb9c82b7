// Draws the icons of the installable web app with the game's own picture painter: the glowing orb of the
// absorption point on the night sky, with 天 in its heart. Usage: tiandao_web_icon FONT SIZE OUT.png
// A build tool: it lives outside src/ because it reaches both the front end and the game's palette.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "frontend/GlyphAtlas.h"
#include "frontend/PicturePainter.h"
#include "shell/Palette.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tiandao_web_icon FONT SIZE OUT.png\n");
        return 2;
    }
    const int size = std::stoi(argv[2]);
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) return 1;
    int rc = 1;
    {
        td::GlyphAtlas atlas(sdl);
        if (atlas.Open(argv[1])) {
            td::PicturePainter painter(sdl, atlas);
            SDL_SetRenderDrawColor(sdl, td::palette::kNightDeep.r, td::palette::kNightDeep.g, td::palette::kNightDeep.b, 255);
            SDL_RenderClear(sdl);
            const float s = static_cast<float>(size);
            const td::Placement whole{{s / 2, s / 2}, {s, s}};
            painter.Paint(td::Picture{td::Shape::Disc, td::palette::kNight, td::palette::kNight, ""}, whole, td::Shade{});
            const td::Placement orb{{s / 2, s / 2}, {s * 0.78f, s * 0.78f}};
            painter.Paint(td::Picture{td::Shape::Orb, td::palette::kGold, td::palette::kGoldPale, "天"}, orb, td::Shade{});
            SDL_RenderPresent(sdl);
            rc = IMG_SavePNG(surface, argv[3]) == 0 ? 0 : 1;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return rc;
}
