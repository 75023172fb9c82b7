// Text layout in the glyph atlas, and what the renderer draws for clipping, fills and disabled buttons.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"

namespace td {
namespace {

struct Quad {
    float x0, y0, x1, y1;
    Color color;
};

std::vector<Quad> Quads(const GlyphMesh& mesh) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
        const GlyphVertex& tl = mesh.vertices[i];
        const GlyphVertex& br = mesh.vertices[i + 2];
        quads.push_back({tl.position.x, tl.position.y, br.position.x, br.position.y, tl.color});
    }
    return quads;
}

// A software renderer on a layout-sized surface: no window, no video subsystem.
class RenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        font_ = GlyphAtlas::FindFont("");
        if (font_.empty()) GTEST_SKIP() << "no CJK font installed";
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        ASSERT_TRUE(atlas_->Open(font_));
        renderer_ = std::make_unique<Renderer>(sdl_, *atlas_);
        ASSERT_TRUE(renderer_->Ready());
    }
    void TearDown() override {
        renderer_.reset();
        atlas_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }

    GlyphMesh Layout(const std::string& text, float width, TextAlign align = TextAlign::Center) {
        GlyphMesh mesh;
        atlas_->Layout(text, 24, Color{255, 255, 255, 255}, width, align, mesh);
        return mesh;
    }
    // Draws and shows the scene; the output surface is layout-sized, so it holds the layout picture 1:1.
    void DrawAndShow(Scene& scene) {
        renderer_->Draw(scene);
        renderer_->Present();
    }
    Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

    std::string font_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RenderingTest, TextWrapsByCharacterAtTheWidthAndAtLineBreaks) {
    const std::vector<Quad> one = Quads(Layout("天", 0));
    ASSERT_EQ(one.size(), 1u);
    const float glyphWidth = one[0].x1 - one[0].x0;
    struct Case {
        std::string text;
        float width;
        std::vector<int> glyphsPerLine;
    };
    const Case cases[] = {
        {"一二三四五六", glyphWidth * 3.5f, {3, 3}},
        {"一二三四五六七", glyphWidth * 3.5f, {3, 3, 1}},
        {"一二\n三", 0, {2, 1}},
        {"一二三四", 0, {4}},
        {"<color=#ff0000>一二</color>三四", glyphWidth * 2.5f, {2, 2}},  // tags take no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Quad> quads = Quads(Layout(c.text, c.width));
        std::map<float, int> lines;  // line top -> glyphs
        for (const Quad& q : quads) {
            ++lines[q.y0];
            if (c.width > 0) {
                EXPECT_GE(q.x0, -c.width / 2 - 1);
                EXPECT_LE(q.x1, c.width / 2 + 1);
            }
        }
        std::vector<int> counts;
        for (const auto& [top, n] : lines) counts.push_back(n);
        EXPECT_EQ(counts, c.glyphsPerLine);
        // The block is centred vertically on the node.
        const float top = quads.front().y0, bottom = quads.back().y1;
        EXPECT_NEAR((top + bottom) / 2, 0, 3);
    }
}

TEST_F(RenderingTest, LinesAlignInsideTheNodeWidth) {
    struct Case {
        TextAlign align;
        float expectedLeft;  // of the text's first glyph, the box being 400 wide around 0
    };
    const float textWidth = [&] {
        const auto q = Quads(Layout("天道", 0));
        return q.back().x1 - q.front().x0;
    }();
    const Case cases[] = {{TextAlign::Left, -200}, {TextAlign::Center, -textWidth / 2}, {TextAlign::Right, 200 - textWidth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const auto quads = Quads(Layout("天道", 400, c.align));
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_NEAR(quads.front().x0, c.expectedLeft, 2);
    }
}

TEST_F(RenderingTest, RichTextColoursTheGlyphs) {
    const auto quads = Quads(Layout("<color=#ff0000>红</color>白", 0));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::Rgb(0xff0000));
    EXPECT_EQ(quads[1].color, (Color{255, 255, 255, 255}));
}

TEST_F(RenderingTest, GlyphsAreRasterisedOncePerSize) {
    Layout("天道天道", 0);
    EXPECT_EQ(atlas_->RasterisedCount(), 2);
    Layout("道天", 300);
    EXPECT_EQ(atlas_->RasterisedCount(), 2);
    GlyphMesh bigger;
    atlas_->Layout("天", 40, Color{}, 0, TextAlign::Center, bigger);
    EXPECT_EQ(atlas_->RasterisedCount(), 3);
}

TEST_F(RenderingTest, TextMeshIsRebuiltOnlyWhenTheTextChanges) {
    Scene scene;
    Node& label = scene.Root().AddChild("label");
    label.size = {400, 60};
    Text& text = label.Add<Text>("灵气 2000", 28);
    DrawAndShow(scene);
    ASSERT_EQ(text.mesh.builtFor, text.Version());
    ASSERT_FALSE(text.mesh.vertices.empty());
    const int rasterised = atlas_->RasterisedCount();

    // An effect recolours the vertices; drawing again keeps its colours and rasterises nothing.
    for (GlyphVertex& v : text.mesh.vertices) v.color = Color::Rgb(0x00ff00);
    for (int i = 0; i < 5; ++i) DrawAndShow(scene);
    EXPECT_EQ(text.mesh.vertices.front().color, Color::Rgb(0x00ff00));
    EXPECT_EQ(atlas_->RasterisedCount(), rasterised);

    text.SetText("灵气 2001");
    DrawAndShow(scene);
    EXPECT_EQ(text.mesh.builtFor, text.Version());
    EXPECT_EQ(text.mesh.vertices.front().color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(atlas_->RasterisedCount(), rasterised + 1) << "only the new character '1' is new";
}

TEST_F(RenderingTest, ClipsFillsAndDimsWhatItDraws) {
    const Picture white{Shape::Rect, Color{255, 255, 255, 255}, Color{255, 255, 255, 255}, ""};
    struct Probe {
        int x, y;
        bool white;
    };
    struct Case {
        const char* what;
        std::function<void(Node&)> build;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a clipping parent hides its child's overhang",
         [&](Node& root) {
             Node& box = root.AddChild("box");
             box.size = {100, 100};
             box.clipChildren = true;
             Node& wide = box.AddChild("wide");
             wide.size = {300, 100};
             wide.Add<Image>(white);
         },
         {{360, 640, true}, {400, 640, true}, {430, 640, false}, {290, 640, false}}},
        {"a horizontal fill shows its left part",
         [&](Node& root) {
             Node& bar = root.AddChild("bar");
             bar.size = {400, 40};
             auto& image = bar.Add<Image>(white);
             image.fillMethod = FillMethod::Horizontal;
             image.fillAmount = 0.25f;
         },
         {{170, 640, true}, {250, 640, true}, {270, 640, false}, {500, 640, false}}},
        {"a vertical fill shows its bottom part",
         [&](Node& root) {
             Node& bar = root.AddChild("bar");
             bar.size = {40, 400};
             auto& image = bar.Add<Image>(white);
             image.fillMethod = FillMethod::Vertical;
             image.fillAmount = 0.25f;
         },
         {{360, 830, true}, {360, 750, true}, {360, 730, false}, {360, 500, false}}},
        {"scale and position follow the parents",
         [&](Node& root) {
             Node& holder = root.AddChild("holder");
             holder.scale = {2, 2, 1};
             holder.position = {100, 0, 0};
             Node& dot = holder.AddChild("dot");
             dot.position = {50, 0, 0};  // 100 layout units right of the holder's centre
             dot.size = {20, 20};
             dot.Add<Image>(white);
         },
         {{560, 640, true}, {578, 640, true}, {585, 640, false}, {460, 640, false}}},
        {"an inactive node draws nothing",
         [&](Node& root) {
             Node& hidden = root.AddChild("hidden");
             hidden.size = {200, 200};
             hidden.Add<Image>(white);
             hidden.SetActive(false);
         },
         {{360, 640, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.build(scene.Root());
        DrawAndShow(scene);
        for (const Probe& p : c.probes) {
            const Color px = Pixel(p.x, p.y);
            if (p.white) {
                EXPECT_EQ(px, (Color{255, 255, 255, 255})) << p.x << "," << p.y;
            } else {
                EXPECT_EQ(px, Renderer::kBackground) << p.x << "," << p.y;
            }
        }
    }
}

TEST_F(RenderingTest, ADisabledButtonIsDrawnDimmedWithItsChildren) {
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable);
        Scene scene;
        Node& button = scene.Root().AddChild("button");
        button.size = {200, 80};
        button.Add<Image>(Picture{Shape::Rect, Color{255, 255, 255, 255}, Color{255, 255, 255, 255}, ""});
        button.Add<Button>().interactable = interactable;
        Node& icon = button.AddChild("icon");
        icon.position = {300, 0, 0};  // drawn apart from its button, to see it on its own
        icon.size = {40, 40};
        icon.Add<Image>(Picture{Shape::Rect, Color{255, 255, 255, 255}, Color{255, 255, 255, 255}, ""});
        DrawAndShow(scene);
        for (int x : {360, 660}) {
            const Color px = Pixel(x, 640);
            if (interactable) {
                EXPECT_EQ(px, (Color{255, 255, 255, 255}));
            } else {
                EXPECT_LT(px.r, 200);
                EXPECT_GT(px.r, Renderer::kBackground.r);
            }
        }
    }
}

TEST_F(RenderingTest, AStillSubtreeDrawnFromItsLayerLooksTheSame) {
    // Overlapping translucent pictures (the hard case for a cached layer), an opaque bar and a label.
    Scene scene;
    Node& sky = scene.Root().AddChild("sky");
    sky.size = {600, 600};
    const Color tints[] = {Color::Rgb(0x6a3fb5, 40), Color::Rgb(0x3fa0b5, 90), Color::Rgb(0xffd778, 160)};
    for (int i = 0; i < 3; ++i) {
        Node& glow = sky.AddChild("glow");
        glow.position = {static_cast<float>(i) * 60 - 60, static_cast<float>(i) * 40 - 40, 0};
        glow.size = {300, 260};
        glow.Add<Image>(Picture{Shape::Disc, tints[i], Color::Rgb(0xffd778), ""});
    }
    Node& bar = sky.AddChild("bar");
    bar.position = {0, 200, 0};
    bar.size = {400, 40};
    bar.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x223355), Color::Rgb(0x223355), ""});
    Node& label = sky.AddChild("label");
    label.position = {0, 200, 0};
    label.size = {400, 40};
    label.Add<Text>("<color=#ffd778>灵气</color> 2000", 30);

    auto pixels = [&] {
        return std::vector<Uint32>(static_cast<const Uint32*>(surface_->pixels),
                                   static_cast<const Uint32*>(surface_->pixels) + 720 * 1280);
    };
    renderer_->SetLayersEnabled(true);
    for (int i = 0; i < Renderer::kStableFrames + 3; ++i) DrawAndShow(scene);
    ASSERT_GT(renderer_->LayerCount(), 0);
    const std::vector<Uint32> layered = pixels();

    Renderer direct(sdl_, *atlas_);
    direct.SetLayersEnabled(false);
    direct.Draw(scene);
    direct.Present();
    const std::vector<Uint32> plain = pixels();
    int worst = 0;
    for (std::size_t i = 0; i < plain.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((layered[i] >> shift) & 0xff) - static_cast<int>((plain[i] >> shift) & 0xff)));
    EXPECT_LE(worst, 3);

    // A change inside the subtree stops using its layer at once.
    label.Get<Text>()->SetText("灵气 2001");
    DrawAndShow(scene);
    EXPECT_EQ(renderer_->LayerCount(), 0);
}

}  // namespace
}  // namespace td
#endif
