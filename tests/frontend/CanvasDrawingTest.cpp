// A software renderer drawing straight into its own output picture, blending the pictures of translucent layers
// and moving subtrees there itself, draws every frame exactly as one drawing into a texture, where SDL blends them.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"

namespace td {
namespace {

// A far sky over its own night and a near sky of translucent glows, both moving whole, a turned star twinkling in the
// near sky, and a dock of a translucent panel, buttons and labels with a pulsing halo last; a light blinks far away.
struct MapScene {
    Scene scene;
    Node* far = nullptr;
    Node* near = nullptr;
    Image* star = nullptr;
    Image* light = nullptr;
    Node* halo = nullptr;

    MapScene() {
        far = &Sky("far", true);
        near = &Sky("near", false);
        Node& twinkle = near->AddChild("star");
        twinkle.position = {60, 40, 0};
        twinkle.size = {50, 50};
        twinkle.rotation = 15;  // prepared turned, and faded by its tint
        star = &twinkle.Add<Image>(Picture{Shape::Star, Color::Rgb(0xffffff), Color::Rgb(0xffd778), ""});
        Node& dock = scene.Root().AddChild("dock");
        dock.position = {0, 520, 0};
        dock.size = {720, 200};
        dock.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x223355, 200), Color::Rgb(0xd8b060), ""});
        for (int i = 0; i < 3; ++i) {
            Node& button = dock.AddChild("btn_" + std::to_string(i));
            button.position = {static_cast<float>(i) * 200 - 200, 0, 0};
            button.size = {160, 120};
            button.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a4a7a, 180), Color::Rgb(0xffd778), ""});
            Node& text = button.AddChild("text");
            text.size = {160, 40};
            text.Add<Text>("生灵", 28);
        }
        halo = &dock.AddChild("halo");
        halo->position = {200, 0, 0};
        halo->size = {150, 150};
        halo->Add<Image>(Picture{Shape::Disc, Color::Rgb(0xffd778, 120), Color::Rgb(0xffd778), ""});
        Node& blink = scene.Root().AddChild("blink");
        blink.position = {-320, -600, 0};
        blink.size = {30, 30};
        light = &blink.Add<Image>(Picture{Shape::Rect, Color::Rgb(0xffffff), Color::Rgb(0xffffff), ""});
    }

    Node& Sky(const char* name, bool night) {
        Node& sky = scene.Root().AddChild(name);
        sky.size = {900, 1400};
        sky.movesWhole = true;
        if (night) {
            Node& floor = sky.AddChild("night");
            floor.size = {1400, 2000};
            floor.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x070b22), Color::Rgb(0x070b22), ""});
        }
        const Color tints[] = {Color::Rgb(0x6a3fb5, 40), Color::Rgb(0x3fa0b5, 90), Color::Rgb(0xffd778, 160)};
        for (int i = 0; i < 9; ++i) {
            Node& glow = sky.AddChild("glow_" + std::to_string(i));
            const float x = static_cast<float>(i % 3) * 170 - 170 + (night ? 40 : 0);
            glow.position = {x, static_cast<float>(i / 3) * 260 - 260, 0};
            glow.size = {260, 230};
            glow.Add<Image>(Picture{Shape::Disc, tints[i % 3], Color::Rgb(0xffd778), ""});
        }
        return sky;
    }

    // One frame: the decoration changes, and the skies move while `moving`, the near one faster.
    void Step(int frame, bool moving) {
        star->tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 140);
        light->tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 100);
        const float grow = 1 + 0.02f * static_cast<float>(frame % 5);
        halo->scale = {grow, grow, 1};
        if (!moving) return;
        far->position.x += 2.5f;
        far->position.y -= 1;
        near->position.x += 5.25f;
        near->position.y -= 3;
    }
};

// At the layout's own size, and at a window's (450 x 800), where glyphs land on whole pixels and are blended by us.
class CanvasDrawing : public ::testing::TestWithParam<float> {};

TEST_P(CanvasDrawing, EveryFrameIsThePictureDrawnIntoATexture) {
    Log::SetQuiet(true);
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);
    const std::string font = GlyphAtlas::FindFont("");
    if (font.empty()) GTEST_SKIP() << "no CJK font installed";
    const float scale = GetParam();
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, Renderer::Pixels(kLayoutWidth, scale),
                                                         Renderer::Pixels(kLayoutHeight, scale), 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(sdl, nullptr);
    {
        GlyphAtlas atlas(sdl);
        ASSERT_TRUE(atlas.Open(font));
        atlas.SetScale(scale);
        Renderer direct(sdl, atlas, {kLayoutWidth, kLayoutHeight}, scale, canvas);
        Renderer textured(sdl, atlas, {kLayoutWidth, kLayoutHeight}, scale);  // the same SDL renderer, into a texture
        ASSERT_TRUE(direct.DrawsIntoCanvas());
        ASSERT_FALSE(textured.DrawsIntoCanvas());
        MapScene s;
        s.scene.SetTextLayouter(&atlas);
        int pansUsed = 0, layersUsed = 0;
        for (int frame = 0; frame < 2 * Renderer::kStableFrames + 20; ++frame) {
            SCOPED_TRACE(frame);
            // Still, then moving (a layer of the dock forms meanwhile), then still again: drawn directly once more.
            s.Step(frame, frame >= 3 && frame < 2 * Renderer::kStableFrames + 15);
            s.scene.ApplyLayouts();
            direct.Draw(s.scene);
            textured.Draw(s.scene);
            EXPECT_TRUE(direct.Present() || direct.RedrawnPixels() == 0);
            pansUsed = std::max(pansUsed, direct.PansUsed());
            if (direct.PansUsed() == 2 && direct.LayerCount() > 0) ++layersUsed;
            ASSERT_EQ(direct.PansUsed(), textured.PansUsed());
            ASSERT_EQ(direct.LayerCount(), textured.LayerCount());
            const std::vector<std::uint32_t> a = direct.LayoutPixels(), b = textured.LayoutPixels();
            ASSERT_EQ(a.size(), b.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
            ASSERT_EQ(differing, 0u);
        }
        EXPECT_EQ(pansUsed, 2) << "both skies drawn from their pictures while they move";
        EXPECT_GT(layersUsed, 0) << "and the dock from its layer over them";
        EXPECT_GT(direct.PicturesBlended(), 0u) << "the pulsing halo and the buttons over the skies blended by us";
        EXPECT_EQ(textured.PicturesBlended(), 0u);
        // On whole pixels, the dock's labels and their shadows.
        if (scale != 1) {
            EXPECT_GT(direct.GlyphsBlended(), 0u);
        }
        EXPECT_EQ(textured.GlyphsBlended(), 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(canvas);
    TTF_Quit();
    SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(AtTheLayoutsAndAWindowsScale, CanvasDrawing, ::testing::Values(1.0f, 0.625f));

}  // namespace
}  // namespace td
#endif
