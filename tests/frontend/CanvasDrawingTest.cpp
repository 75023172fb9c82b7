// A software renderer drawing straight into its own output picture, blending the pictures of translucent layers
// and moving subtrees there itself, draws every frame exactly as one drawing into a texture, where SDL blends them.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

// One software renderer onto an RGB888 canvas, and two of ours on it: one drawing into the canvas, one into a
// texture of its own. At the layout's own size, and at a window's (450 x 800), where glyphs land on whole pixels and
// are blended by us.
class CanvasDrawing : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        const std::string font = GlyphAtlas::FindFont("");
        if (font.empty()) GTEST_SKIP() << "no CJK font installed";
        const float scale = GetParam();
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, Renderer::Pixels(kLayoutWidth, scale),
                                                 Renderer::Pixels(kLayoutHeight, scale), 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(canvas_);
        ASSERT_NE(sdl_, nullptr);
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        ASSERT_TRUE(atlas_->Open(font));
        atlas_->SetScale(scale);
        direct_ = std::make_unique<Renderer>(sdl_, *atlas_, Vec2{kLayoutWidth, kLayoutHeight}, scale, canvas_);
        // The same SDL renderer, into a texture of its own.
        textured_ = std::make_unique<Renderer>(sdl_, *atlas_, Vec2{kLayoutWidth, kLayoutHeight}, scale);
        ASSERT_TRUE(direct_->DrawsIntoCanvas());
        ASSERT_FALSE(textured_->DrawsIntoCanvas());
    }
    void TearDown() override {
        direct_.reset();
        textured_.reset();
        atlas_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (canvas_) SDL_FreeSurface(canvas_);
        TTF_Quit();
        SDL_Quit();
    }
    // Draws the scene with both; how many pixels of their pictures differ.
    std::size_t DrawBoth(Scene& scene) {
        scene.ApplyLayouts();
        direct_->Draw(scene);
        textured_->Draw(scene);
        EXPECT_TRUE(direct_->Present() || direct_->RedrawnPixels() == 0);
        const std::vector<std::uint32_t> a = direct_->LayoutPixels(), b = textured_->LayoutPixels();
        EXPECT_EQ(a.size(), b.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i];
        return differing;
    }

    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<Renderer> direct_, textured_;
};

TEST_P(CanvasDrawing, EveryFrameIsThePictureDrawnIntoATexture) {
    Renderer& direct = *direct_;
    Renderer& textured = *textured_;
    MapScene s;
    s.scene.SetTextLayouter(atlas_.get());
    int pansUsed = 0, layersUsed = 0;
    for (int frame = 0; frame < 2 * Renderer::kStableFrames + 20; ++frame) {
        SCOPED_TRACE(frame);
        // Still, then moving (a layer of the dock forms meanwhile), then still again: drawn directly once more.
        s.Step(frame, frame >= 3 && frame < 2 * Renderer::kStableFrames + 15);
        const std::size_t differing = DrawBoth(s.scene);
        pansUsed = std::max(pansUsed, direct.PansUsed());
        if (direct.PansUsed() == 2 && direct.LayerCount() > 0) ++layersUsed;
        ASSERT_EQ(direct.PansUsed(), textured.PansUsed());
        ASSERT_EQ(direct.LayerCount(), textured.LayerCount());
        ASSERT_EQ(differing, 0u);
    }
    EXPECT_EQ(pansUsed, 2) << "both skies drawn from their pictures while they move";
    EXPECT_GT(layersUsed, 0) << "and the dock from its layer over them";
    EXPECT_GT(direct.PicturesBlended(), 0u) << "the pulsing halo and the buttons over the skies blended by us";
    EXPECT_EQ(textured.PicturesBlended(), 0u);
    // On whole pixels, the dock's labels and their shadows.
    if (GetParam() != 1) {
        EXPECT_GT(direct.GlyphsBlended(), 0u);
    }
    EXPECT_EQ(textured.GlyphsBlended(), 0u);
}

TEST_P(CanvasDrawing, SkiesThatKnowTheirTravelHaveTheirPicturesMadeWhileStillAndADragStartsFromThem) {
    Renderer& direct = *direct_;
    Renderer& textured = *textured_;
    MapScene s;
    s.scene.SetTextLayouter(atlas_.get());
    for (Node* sky : {s.far, s.near}) sky->travel = Rect{-120, -80, 240, 160};
    int frame = 0;
    auto step = [&](bool moving) {
        s.Step(frame++, moving);
        ASSERT_EQ(DrawBoth(s.scene), 0u);
        ASSERT_EQ(direct.PansUsed(), textured.PansUsed());
    };
    auto firstDragFrame = [&] {
        const std::uint64_t before = direct.PansBuilt();
        step(true);
        EXPECT_EQ(direct.PansUsed(), 2);
        EXPECT_EQ(direct.PansBuilt(), before) << "nothing is made in a drag's first frame";
    };
    for (int i = 0; i < Renderer::kStableFrames + 40; ++i) {
        step(false);
        ASSERT_EQ(direct.PansUsed(), 0) << "drawn directly while still";
    }
    EXPECT_EQ(direct.PansBuilt(), 2u) << "both skies made while they held still";
    EXPECT_EQ(textured.PansBuilt(), 2u);
    firstDragFrame();

    // Kept however long they stand still afterwards.
    for (int i = 0; i < Renderer::kKeepFrames + 10; ++i) step(false);
    firstDragFrame();

    // A glow of the near sky changed: its picture is not used as it was, but made anew.
    for (int i = 0; i < Renderer::kHoldFrames + 5; ++i) step(false);
    s.near->ChildAt(2)->Get<Image>()->tint.a = 200;
    const std::uint64_t before = direct.PansBuilt();
    for (int i = 0; i < 3; ++i) step(true);
    EXPECT_EQ(direct.PansBuilt(), before + 1);
    EXPECT_EQ(direct.PansUsed(), 2);
}

TEST_P(CanvasDrawing, EveryFrameOfABounceIsThePictureDrawnIntoATexture) {
    // A pop-up bouncing open over glows, drawn from one picture of it scaled, into the canvas as into a texture. A
    // translucent panel, and an opaque one.
    struct Look {
        Shape shape;
        std::uint8_t opacity;
    };
    for (const Look look : {Look{Shape::Panel, 235}, Look{Shape::Rect, 255}}) {
        SCOPED_TRACE("panel opacity " + std::to_string(look.opacity));
        Scene scene;
        scene.SetTextLayouter(atlas_.get());
        for (int i = 0; i < 4; ++i) {
            Node& glow = scene.Root().AddChild("glow");
            glow.position = {static_cast<float>(i) * 160 - 240, static_cast<float>(i) * 200 - 300, 0};
            glow.size = {300, 260};
            glow.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x6a3fb5, 90), Color::Rgb(0xffd778), ""});
        }
        Node& panel = scene.Root().AddChild("panel");
        panel.size = {560, 720};
        panel.scalesWhole = true;
        panel.Add<Image>(Picture{look.shape, Color::Rgb(0x16204a, look.opacity), Color::Rgb(0xd8b25a), ""});
        Node& title = panel.AddChild("title");
        title.position = {0, -280, 0};
        title.size = {400, 60};
        title.Add<Text>("万族生灵", 44);
        for (int i = 0; i < 4; ++i) {
            Node& emblem = panel.AddChild("emblem");
            emblem.position = {static_cast<float>(i) * 120 - 180, 40, 0};
            emblem.size = {90, 90};
            emblem.Add<Image>(Picture{Shape::Disc, Color::Rgb(0xf4f1e8, 200), Color::Rgb(0x222222), "人"});
        }
        int scaled = 0;
        for (int frame = 0; frame < 14; ++frame) {
            SCOPED_TRACE(frame);
            const float grown = std::min(1.0f, 0.95f + 0.0045f * static_cast<float>(frame));
            panel.scale = {grown, grown, 1};
            ASSERT_EQ(DrawBoth(scene), 0u);
            ASSERT_EQ(direct_->ScaledUsed(), textured_->ScaledUsed());
            scaled += direct_->ScaledUsed();
        }
        EXPECT_GE(scaled, 8) << "the bounce's frames after its first are drawn from the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheLayoutsAndAWindowsScale, CanvasDrawing, ::testing::Values(1.0f, 0.625f));

}  // namespace
}  // namespace td
#endif
