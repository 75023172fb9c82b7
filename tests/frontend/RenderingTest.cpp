// Text layout in the glyph atlas, and what the renderer draws for clipping, fills and disabled buttons.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "effects/ColorGradientText.h"
#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Letterbox.h"
#include "frontend/Renderer.h"

namespace td {
namespace {

struct Quad {
    float x0, y0, x1, y1;
    Color color;
};

// The largest difference of one colour channel between two pictures of the same size.
int WorstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
    return worst;
}

std::vector<Quad> Quads(const GlyphMesh& mesh) {
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
        const GlyphVertex& tl = mesh.vertices[i];
        const GlyphVertex& br = mesh.vertices[i + 2];
        quads.push_back({tl.position.x, tl.position.y, br.position.x, br.position.y, tl.color});
    }
    return quads;
}

// Three buttons of `face` in a row across `dock`, each with a label.
void AddLabelledButtons(Node& dock, const Picture& face) {
    for (int i = 0; i < 3; ++i) {
        Node& button = dock.AddChild("button");
        button.position = {static_cast<float>(i) * 200 - 200, 0, 0};
        button.size = {160, 120};
        button.Add<Image>(face);
        Node& text = button.AddChild("text");
        text.size = {160, 40};
        text.Add<Text>("生灵", 28);
    }
}

// A white light away from the rest; blinking it every frame keeps everything from becoming the backdrop.
Image& BlinkingLight(Scene& scene, Vec2 at, float side) {
    Node& blink = scene.Root().AddChild("blink");
    blink.position = {at.x, at.y, 0};
    blink.size = {side, side};
    return blink.Add<Image>(Picture{Shape::Rect, Color::Rgb(0xffffff), Color::Rgb(0xffffff), ""});
}

// `count` blinking lights in a line, the first at `first`, each `step` from the last.
std::vector<Image*> BlinkingLights(Scene& scene, int count, Vec2 first, Vec2 step) {
    std::vector<Image*> lights;
    for (int i = 0; i < count; ++i)
        lights.push_back(&BlinkingLight(scene, {first.x + static_cast<float>(i) * step.x, first.y + static_cast<float>(i) * step.y}, 40));
    return lights;
}

// Three soft translucent glows across the middle of the screen.
void ThreeGlows(Scene& scene) {
    for (int i = 0; i < 3; ++i) {
        Node& glow = scene.Root().AddChild("glow");
        glow.position = {static_cast<float>(i) * 120 - 120, static_cast<float>(i) * 300 - 300, 0};
        glow.size = {300, 300};
        glow.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x6a3fb5, 90), Color::Rgb(0xffd778), ""});
    }
}

// A translucent black mask over the whole layout, as a pop-up lays over the screen under it.
Node& DimmingMask(Scene& scene) {
    Node& mask = scene.Root().AddChild("mask");
    mask.size = {720, 1280};
    mask.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x000000, 150), Color::Rgb(0x000000, 0), ""});
    return mask;
}

// A dimming mask and over it a panel whose first child, its content, holds 20 rows, each with a name when `named`.
Node& ListPanel(Scene& scene, bool named = false) {
    DimmingMask(scene);
    Node& panel = scene.Root().AddChild("panel");
    panel.size = {680, 1100};
    panel.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a, 235), Color::Rgb(0xffd778), ""});
    Node& content = panel.AddChild("content");
    for (int i = 0; i < 20; ++i) {
        Node& row = content.AddChild("row_" + std::to_string(i));
        row.position = {0, static_cast<float>(i) * 110 - 480, 0};
        row.size = {620, 90};
        row.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x24306a, 220), Color::Rgb(0x24306a), ""});
        if (!named) continue;
        Node& name = row.AddChild("nameTxt");
        name.size = {400, 50};
        name.Add<Text>("灵族 " + std::to_string(i), 30);
    }
    return panel;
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
    // The frame's layout step (which builds the glyph meshes), then drawing, as a frame of the game does.
    void Draw(Renderer& renderer, Scene& scene) {
        scene.SetTextLayouter(atlas_.get());
        scene.ApplyLayouts();
        renderer.Draw(scene);
    }
    // Draws and shows the scene; the output surface is layout-sized, so it holds the layout picture 1:1.
    void DrawAndShow(Scene& scene) {
        Draw(*renderer_, scene);
        renderer_->Present();
    }
    // The scene drawn whole by a renderer that has seen no earlier frame and keeps nothing in layers.
    std::vector<std::uint32_t> DrawnFresh(Scene& scene, float scale = 1) {
        Renderer fresh(sdl_, *atlas_, {kLayoutWidth, kLayoutHeight}, scale);
        fresh.SetLayersEnabled(false);
        Draw(fresh, scene);
        return fresh.LayoutPixels();
    }
    std::vector<std::uint32_t> Output() const {
        const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
        std::vector<std::uint32_t> pixels(p, p + 720 * 1280);
        // An opaque surface (a canvas) leaves its top byte unset; the layout picture reads back opaque.
        if (surface_->format->Amask == 0)
            for (std::uint32_t& v : pixels) v |= 0xff000000u;
        return pixels;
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

TEST_F(RenderingTest, AtAnyScaleTextWrapsAlikeWithGlyphsRasterisedAtTheSizeShown) {
    const std::string text = "天道无常，灵气归一。<color=#ff0000>一二三</color>四五六七八九十";
    const float width = 200;
    // Which line each glyph is on, by the order of the line tops.
    auto lineOf = [](const std::vector<Quad>& quads) {
        std::map<float, int> tops;
        for (const Quad& q : quads) tops[q.y0] = 0;
        int n = 0;
        for (auto& [top, line] : tops) line = n++;
        std::vector<int> lines;
        for (const Quad& q : quads) lines.push_back(tops[q.y0]);
        return lines;
    };
    const std::vector<Quad> plain = Quads(Layout(text, width));
    ASSERT_GT(lineOf(plain).back(), 1) << "the text wraps";
    for (float scale : {998.0f / 720, 2.25f, 0.625f}) {
        SCOPED_TRACE(scale);
        EXPECT_TRUE(atlas_->SetScale(scale));
        const int raster = static_cast<int>(std::lround(24 * scale));
        EXPECT_EQ(atlas_->RasterSize(24), raster);
        TTF_Font* font = TTF_OpenFont(font_.c_str(), raster);
        ASSERT_NE(font, nullptr);
        const float rasterHeight = static_cast<float>(TTF_FontHeight(font));
        TTF_CloseFont(font);
        const std::vector<Quad> scaled = Quads(Layout(text, width));
        ASSERT_EQ(scaled.size(), plain.size());
        EXPECT_EQ(lineOf(scaled), lineOf(plain)) << "every glyph keeps its line";
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            const Quad& q = scaled[i];
            EXPECT_NEAR(q.x0, plain[i].x0, 1.5f) << "glyph " << i << " keeps its place on the line";
            EXPECT_NEAR(q.y0, plain[i].y0, 1.5f);
            EXPECT_EQ(q.color, plain[i].color);
            // Shown at the scale, each quad spans its glyph picture's pixels, the picture being of the font at
            // the size shown.
            const float pixelsWide = (q.x1 - q.x0) * scale;
            EXPECT_NEAR(pixelsWide, std::round(pixelsWide), 1e-3f);
            EXPECT_NEAR((q.y1 - q.y0) * scale, rasterHeight, 1e-3f);
        }
    }
    EXPECT_TRUE(atlas_->SetScale(1));
    EXPECT_FALSE(atlas_->SetScale(1));
    const std::vector<Quad> again = Quads(Layout(text, width));
    ASSERT_EQ(again.size(), plain.size());
    EXPECT_EQ(again.front().x1 - again.front().x0, plain.front().x1 - plain.front().x0);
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

TEST_F(RenderingTest, MeshesAreBuiltByTheLayoutStepAndDrawingOnlyReadsThem) {
    Scene scene;
    Node& label = scene.Root().AddChild("label");
    label.size = {400, 60};
    Text& text = label.Add<Text>("天道天道", 28);
    Node& hidden = scene.Root().AddChild("hidden");
    hidden.SetActive(false);
    Text& later = hidden.Add<Text>("本源", 28);
    DrawAndShow(scene);
    const std::vector<GlyphVertex> built = text.mesh.vertices;
    ASSERT_EQ(built.size(), 24u);
    EXPECT_TRUE(later.mesh.vertices.empty()) << "a hidden label is laid out once it is shown";

    // Drawing alone changes no mesh, whatever changed in the tree.
    text.SetText("天道");
    label.size.x = 40;
    renderer_->Draw(scene);
    EXPECT_EQ(text.mesh.vertices.size(), built.size());
    EXPECT_NE(text.mesh.builtFor, text.Version());

    // The layout step lays the new text out at the new width: two glyphs of 28 px wrap at 40.
    scene.ApplyLayouts();
    ASSERT_EQ(text.mesh.vertices.size(), 12u);
    EXPECT_EQ(text.mesh.builtWidth, 40.0f);
    EXPECT_GT(text.mesh.vertices[6].position.y, text.mesh.vertices[0].position.y) << "the second glyph wraps";
    hidden.SetActive(true);
    scene.ApplyLayouts();
    EXPECT_EQ(later.mesh.vertices.size(), 12u);
}

TEST_F(RenderingTest, AGradientRecoloursTheGlyphQuadsEachTimeTheMeshIsRebuilt) {
    Scene scene;
    Node& label = scene.Root().AddChild("Title");
    label.size = {400, 60};
    Text& text = label.Add<Text>("五灵阵", 40);
    ColorGradientText::Attach(text, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, false);
    DrawAndShow(scene);
    ASSERT_EQ(text.mesh.vertices.size(), 18u);
    // Glyph quads come in the order top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    for (std::size_t i = 0; i < 18; i += 6) {
        const auto& v = text.mesh.vertices;
        EXPECT_EQ(v[i].position.x, v[i + 5].position.x);
        EXPECT_EQ(v[i + 2].position.y, v[i + 3].position.y);
        EXPECT_LT(v[i].position.y, v[i + 4].position.y);
        EXPECT_EQ(v[i].color, Color::Rgb(0xff0000));
        EXPECT_EQ(v[i + 4].color, Color::Rgb(0x0000ff));
    }
    // The top of the title is drawn red and its foot blue.
    text.SetText("天");
    DrawAndShow(scene);
    EXPECT_EQ(text.mesh.vertices.size(), 6u);
    EXPECT_EQ(text.mesh.vertices[2].color, Color::Rgb(0x0000ff));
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

// A sky of overlapping translucent glows (scaled copies) with a twinkling star, a turned gem, an orb scaled by a
// tween, a bar, labels, a button, a clipped list and a playing effect: every way of drawing the main screen uses.
struct BusyScene {
    Scene scene;
    Node* glows[3] = {};
    Node* twinkle = nullptr;
    Node* gem = nullptr;
    Node* orb = nullptr;
    Node* bar = nullptr;
    Node* label = nullptr;
    Node* button = nullptr;
    Node* list = nullptr;
    Node* spark = nullptr;
    Node* hidden = nullptr;

    BusyScene() {
        Node& root = scene.Root();
        Node& sky = root.AddChild("sky");
        sky.size = {720, 1280};
        sky.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x101a3a), Color::Rgb(0x101a3a), ""});
        const Color tints[] = {Color::Rgb(0x6a3fb5, 40), Color::Rgb(0x3fa0b5, 50), Color::Rgb(0xffd778, 30)};
        for (int i = 0; i < 3; ++i) {
            Node& glow = sky.AddChild("glow");
            glow.position = {static_cast<float>(i) * 90 - 90, static_cast<float>(i) * 70 - 300, 0};
            glow.size = {330, 290};
            glow.Add<Image>(Picture{Shape::Disc, tints[i], Color::Rgb(0xffd778), ""});
            glows[i] = &glow;
        }
        twinkle = &root.AddChild("twinkle");
        twinkle->position = {-250, -520, 0};
        twinkle->size = {40, 40};
        twinkle->Add<Image>(Picture{Shape::Star, Color::Rgb(0xffffff), Color::Rgb(0xffd778), ""});
        gem = &root.AddChild("gem");
        gem->position = {-200, -60, 0};
        gem->size = {90, 90};
        gem->rotation = 30;
        gem->Add<Image>(Picture{Shape::Gem, Color::Rgb(0xd84a6a), Color::Rgb(0xffd778), ""});
        orb = &root.AddChild("orb");
        orb->position = {40, -200, 0};
        orb->size = {120, 120};
        orb->scale = {1.1f, 1.1f, 1};
        orb->Add<Image>(Picture{Shape::Orb, Color::Rgb(0x58b7ff), Color::Rgb(0xffffff), "灵"});
        bar = &root.AddChild("bar");
        bar->position = {0, 120, 0};
        bar->size = {400, 40};
        auto& fill = bar->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0xc0392b), Color::Rgb(0xffd778), ""});
        fill.fillMethod = FillMethod::Horizontal;
        fill.fillAmount = 0.5f;
        label = &root.AddChild("label");
        label->position = {0, 40, 0};
        label->size = {400, 50};
        label->Add<Text>("<color=#ffd778>灵气</color> 2000", 30);
        button = &root.AddChild("button");
        button->position = {150, 300, 0};
        button->size = {220, 80};
        button->Add<Image>(Picture{Shape::Panel, Color::Rgb(0x243a6b), Color::Rgb(0xffd778), ""});
        button->Add<Button>();
        button->AddChild("caption").Add<Text>("孕育", 32);
        button->ChildAt(0)->size = {200, 60};
        list = &root.AddChild("list");
        list->position = {-150, 320, 0};
        list->size = {220, 150};
        list->clipChildren = true;
        for (int i = 0; i < 3; ++i) {
            Node& row = list->AddChild("row");
            row.position = {0, static_cast<float>(i) * 70 - 60, 0};
            row.size = {200, 60};
            row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x31456e), Color::Rgb(0xffd778), ""});
            row.AddChild("text").Add<Text>(i == 0 ? "一" : i == 1 ? "二" : "三", 26).SetAlign(TextAlign::Left);
            row.ChildAt(0)->size = {180, 40};
        }
        spark = &root.AddChild("spark");
        spark->position = {200, -420, 0};
        spark->size = {160, 160};
        auto& effect = spark->Add<Effect>(EffectStyle::Sparkle, Color::Rgb(0xffd778), 1.5f);
        effect.loop = true;
        effect.Play();
        effect.Advance(0.4f);
        hidden = &root.AddChild("hidden");
        hidden->position = {-100, 520, 0};
        hidden->size = {140, 140};
        hidden->Add<Image>(Picture{Shape::Star, Color::Rgb(0xffd778), Color::Rgb(0xffffff), ""});
        hidden->SetActive(false);
    }
};

TEST_F(RenderingTest, OnlyWhatChangedIsDrawnAgainAndTheResultIsTheWholeDrawing) {
    struct Case {
        const char* what;
        std::function<void(BusyScene&)> change;
        bool local;  // a small part of the layout is drawn again (false: no bound)
    };
    const Case cases[] = {
        {"nothing changes", [](BusyScene&) {}, true},
        {"a label's text changes", [](BusyScene& s) { s.label->Get<Text>()->SetText("灵气 2001"); }, true},
        {"a picture moves", [](BusyScene& s) { s.gem->position = {-300.5f, -48.25f, 0}; }, true},
        {"a picture turns", [](BusyScene& s) { s.gem->rotation = 41; }, true},
        {"a glow fades", [](BusyScene& s) { s.glows[1]->Get<Image>()->tint.a = 120; }, false},
        {"a glow is hidden", [](BusyScene& s) { s.glows[2]->SetActive(false); }, false},
        {"a node is shown", [](BusyScene& s) { s.hidden->SetActive(true); }, true},
        {"a scaled orb grows over the glows", [](BusyScene& s) { s.orb->scale = {1.23f, 1.23f, 1}; }, false},
        {"a bar fills", [](BusyScene& s) { s.bar->Get<Image>()->fillAmount = 0.8f; }, true},
        {"a button is disabled", [](BusyScene& s) { s.button->Get<Button>()->interactable = false; }, true},
        {"a list scrolls", [](BusyScene& s) {
             for (std::size_t i = 0; i < s.list->ChildCount(); ++i) s.list->ChildAt(i)->position.y -= 23;
         }, true},
        {"an effect plays on", [](BusyScene& s) { s.spark->Get<Effect>()->Advance(0.1f); }, true},
        {"siblings swap places", [](BusyScene& s) { s.orb->SetSiblingIndex(0); }, false},
        // What a node's item is worked out from, each written directly as the game may.
        {"a picture's character changes", [](BusyScene& s) { s.orb->Get<Image>()->picture.glyph = "气"; }, true},
        {"a picture's colour changes", [](BusyScene& s) { s.gem->Get<Image>()->picture.fill = Color::Rgb(0x3fa05a); }, true},
        {"a picture's shape changes", [](BusyScene& s) { s.gem->Get<Image>()->picture.shape = Shape::Star; }, true},
        {"a parent moves its children", [](BusyScene& s) { s.button->position.x += 7; }, true},
        {"a picture is resized", [](BusyScene& s) { s.gem->size = {70, 110}; }, true},
        {"a label's size changes", [](BusyScene& s) { s.label->Get<Text>()->SetFontSize(36); }, true},
        {"a label is emptied", [](BusyScene& s) { s.label->Get<Text>()->SetText(""); }, true},
        {"a node goes and a new one is made in its place", [](BusyScene& s) {
             s.gem->Destroy();
             s.scene.FlushDestroyed();
             Node& heir = s.scene.Root().AddChild("heir");
             heir.position = {-200, -60, 0};
             heir.size = {90, 90};
             heir.rotation = 30;
             heir.Add<Image>(Picture{Shape::Gem, Color::Rgb(0x3fa05a), Color::Rgb(0xffd778), ""});
             heir.SetSiblingIndex(2);  // where the gem was drawn
         }, true},
    };
    // At one pixel a layout unit, and at the pixels of a 390 x 844 phone at 3x and of a 1620-pixel-wide window,
    // where redrawn areas and copied pictures meet between layout units.
    for (float scale : {1.0f, 998.0f / 720, 2.25f})
    for (bool layers : {false, true}) {
        atlas_->SetScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (layers ? " (layers)" : "") + " at scale " + std::to_string(scale));
            BusyScene s;
            Renderer retained(sdl_, *atlas_, {kLayoutWidth, kLayoutHeight}, scale);
            const std::int64_t whole = std::int64_t{retained.PixelWidth()} * retained.PixelHeight();
            retained.SetLayersEnabled(layers);
            // The star twinkles as the frames go by, so the backdrop holds the sky and its glows only.
            for (int i = 0; i < Renderer::kStableFrames + 3; ++i) {
                s.twinkle->Get<Image>()->tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 120);
                Draw(retained, s.scene);
            }
            if (layers) {
                ASSERT_EQ(retained.BackdropItems(), 4u);
            }
            c.change(s);
            Draw(retained, s.scene);
            const std::int64_t redrawn = retained.RedrawnPixels();
            if (std::string(c.what) == "nothing changes") {
                EXPECT_EQ(redrawn, 0);
            } else {
                EXPECT_GT(redrawn, 0);
            }
            // Without the backdrop, what is drawn again grows to whole glows under it (SDL resamples them).
            if (c.local && layers) {
                EXPECT_LT(redrawn, whole / 8);
            }
            // Drawn only where it changed, the picture is exactly the one drawn whole; layers blend a shade apart.
            EXPECT_LE(WorstDifference(retained.LayoutPixels(), DrawnFresh(s.scene, scale)), layers ? 3 : 0);
        }
    }
    atlas_->SetScale(1);
}

TEST_F(RenderingTest, ATallViewIsDrawnToItsLastRowAndShownWholeOrInPartsAlike) {
    const Vec2 tall{720, 1680};
    BusyScene s;
    s.scene.Root().ChildAt(0)->anchor = Anchor::Fill;  // the sky
    s.scene.SetViewSize(tall);
    Renderer retained(sdl_, *atlas_, tall);
    for (int i = 0; i < Renderer::kStableFrames + 3; ++i) {
        s.twinkle->Get<Image>()->tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 120);  // the backdrop stops there
        Draw(retained, s.scene);
    }
    retained.Present();
    s.label->Get<Text>()->SetText("灵气 2001");
    Draw(retained, s.scene);
    EXPECT_GT(retained.RedrawnPixels(), 0);
    EXPECT_LT(retained.RedrawnPixels(), 720 * 1680 / 8);
    const std::vector<std::uint32_t> pixels = retained.LayoutPixels();
    ASSERT_EQ(pixels.size(), std::size_t{720} * 1680);
    Renderer fresh(sdl_, *atlas_, tall);
    fresh.SetLayersEnabled(false);
    Draw(fresh, s.scene);
    EXPECT_LE(WorstDifference(pixels, fresh.LayoutPixels()), 3);
    EXPECT_EQ(pixels[std::size_t{1679} * 720 + 360] & 0xffffffu, 0x101a3au) << "the sky reaches the last row";

    // Into this 720 x 1280 output the view is letterboxed and scaled by 0.76; the label's area alone is copied, to
    // within two shades of a whole copy (the scaled copy of a part filters its edges a little differently).
    retained.Present();
    const std::vector<std::uint32_t> inParts = Output();
    retained.OutputLost();
    retained.Present();
    EXPECT_LE(WorstDifference(Output(), inParts), 2);
    EXPECT_EQ(Pixel(360, 1279), Color::Rgb(0x101a3a));
    EXPECT_EQ(Pixel(10, 640), Renderer::kBorder);
}

TEST_F(RenderingTest, TheOutputIsUpdatedOnlyWhereThePictureChanged) {
    BusyScene s;
    DrawAndShow(s.scene);
    DrawAndShow(s.scene);
    ASSERT_EQ(Output(), renderer_->LayoutPixels());
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    const std::uint32_t mark = 0xff00ff00u;
    const int labelAt = (640 + 40) * 720 + 360, farAt = 5 * 720 + 5;
    pixels[labelAt] = pixels[farAt] = mark;

    DrawAndShow(s.scene);  // nothing changed: nothing is copied
    EXPECT_EQ(pixels[labelAt], mark);
    EXPECT_EQ(pixels[farAt], mark);

    s.label->Get<Text>()->SetText("灵气 2001");
    DrawAndShow(s.scene);  // the label's area is copied, the far corner is not
    const std::vector<std::uint32_t> layout = renderer_->LayoutPixels();
    EXPECT_EQ(pixels[labelAt], layout[static_cast<std::size_t>(labelAt)]);
    EXPECT_EQ(pixels[farAt], mark);

    renderer_->OutputLost();
    renderer_->Present();  // everything is shown again
    EXPECT_EQ(Output(), layout);
}

TEST_F(RenderingTest, DrawnAtTheWindowsOwnScaleThePictureIsCopiedPixelForPixel) {
    // A 450 x 800 window and a 998 x 1774 one (a 3x phone's pixels): the view's picture is as large as the window
    // shows it, and what the window gets, whole or a changed part, is that picture unscaled.
    for (const auto& [w, h] : {std::pair{450, 800}, std::pair{998, 1774}}) {
        SCOPED_TRACE(w);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        {
            GlyphAtlas atlas(sdl);
            ASSERT_TRUE(atlas.Open(font_));
            const float scale = Letterbox(w, h).Scale();
            atlas.SetScale(scale);
            Renderer renderer(sdl, atlas, {kLayoutWidth, kLayoutHeight}, scale);
            ASSERT_EQ(renderer.PixelWidth(), w);
            ASSERT_EQ(renderer.PixelHeight(), h);
            BusyScene s;
            s.scene.SetTextLayouter(&atlas);
            auto frame = [&] {
                s.scene.ApplyLayouts();
                renderer.Draw(s.scene);
                renderer.Present();
                const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
                return WorstDifference(std::vector<std::uint32_t>(p, p + std::size_t{static_cast<std::size_t>(w)} * h),
                                       renderer.LayoutPixels());
            };
            EXPECT_EQ(frame(), 0);
            s.label->Get<Text>()->SetText("灵气 2001");
            s.gem->position.x += 13.5f;
            EXPECT_EQ(frame(), 0);
            EXPECT_GT(renderer.RedrawnPixels(), 0);
            EXPECT_LT(renderer.RedrawnPixels(), std::int64_t{w} * h) << "a part, not the whole";
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

TEST_F(RenderingTest, AStillSubtreeDrawnFromItsLayerLooksTheSame) {
    // Overlapping translucent pictures (the hard case for a cached layer), an opaque bar and a label, above a
    // blinking light that keeps them out of the backdrop.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -500}, 40);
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

    for (int i = 0; i < Renderer::kStableFrames + 3; ++i) {
        light.tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 100);
        DrawAndShow(scene);
    }
    ASSERT_EQ(renderer_->BackdropItems(), 0u);
    ASSERT_GT(renderer_->LayerCount(), 0);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);

    // A change inside the subtree stops using its layer at once.
    label.Get<Text>()->SetText("灵气 2001");
    DrawAndShow(scene);
    EXPECT_EQ(renderer_->LayerCount(), 0);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_F(RenderingTest, ASubtreeWhoseLastItemKeepsChangingIsDrawnFromALayerOfItsStillStart) {
    // A dock: a translucent panel, buttons with labels, and last a pulsing halo; a blinking light far away keeps it
    // all out of the backdrop.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -500}, 40);
    Node& dock = scene.Root().AddChild("dock");
    dock.position = {0, 500, 0};
    dock.size = {720, 200};
    dock.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x223355, 200), Color::Rgb(0xd8b060), ""});
    AddLabelledButtons(dock, Picture{Shape::RoundRect, Color::Rgb(0x3a4a7a), Color::Rgb(0xffd778), ""});
    Node& halo = dock.AddChild("halo");
    halo.position = {200, 0, 0};
    halo.size = {150, 150};
    halo.Add<Image>(Picture{Shape::Disc, Color::Rgb(0xffd778, 120), Color::Rgb(0xffd778), ""});
    auto pulse = [&](int i) {
        light.tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 100);
        const float grow = 1 + 0.02f * static_cast<float>(i % 5);
        halo.scale = {grow, grow, 1};
        DrawAndShow(scene);
    };
    int frame = 0;
    for (; frame < 2 * Renderer::kStableFrames + 3; ++frame) pulse(frame);
    ASSERT_EQ(renderer_->BackdropItems(), 0u);
    EXPECT_EQ(renderer_->LayerCount(), 1) << "the panel and its buttons, not the halo";
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);

    // A change in its still start stops using the layer at once.
    dock.ChildAt(1)->ChildAt(0)->Get<Text>()->SetText("世界");
    pulse(frame++);
    EXPECT_EQ(renderer_->LayerCount(), 0);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_F(RenderingTest, ACounterThatChangesEveryFewSecondsLeavesTheLayersAroundItAlone) {
    // A top bar of three boxes, each a panel, an emblem, a caption and a value; the first value counts up every
    // 40 frames. A blinking light keeps it all out of the backdrop.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, 500}, 40);
    Node& bar = scene.Root().AddChild("bar");
    bar.position = {0, -560, 0};
    bar.size = {720, 140};
    bar.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x223355, 200), Color::Rgb(0xd8b060), ""});
    Text* counter = nullptr;
    for (int i = 0; i < 3; ++i) {
        Node& box = bar.AddChild("box");
        box.position = {static_cast<float>(i) * 230 - 230, 0, 0};
        box.size = {210, 100};
        box.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a4a7a, 220), Color::Rgb(0xffd778), ""});
        Node& emblem = box.AddChild("emblem");
        emblem.position = {-70, 0, 0};
        emblem.size = {50, 50};
        emblem.Add<Image>(Picture{Shape::Orb, Color::Rgb(0x58b7ff), Color::Rgb(0xffffff), ""});
        Node& caption = box.AddChild("caption");
        caption.position = {20, -22, 0};
        caption.size = {140, 36};
        caption.Add<Text>("灵气", 24);
        Node& value = box.AddChild("value");
        value.position = {20, 20, 0};
        value.size = {140, 40};
        Text& text = value.Add<Text>("2000", 30);
        if (i == 0) counter = &text;
    }
    int frame = 0;
    auto run = [&](int frames) {
        for (int end = frame + frames; frame < end; ++frame) {
            light.tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 100);
            if (frame % 40 == 39) counter->SetText(std::to_string(2000 + frame));
            DrawAndShow(scene);
        }
    };
    run(8 * 40);
    ASSERT_GT(renderer_->LayerCount(), 0);
    const std::uint64_t built = renderer_->LayersBuilt();
    run(5 * 40);
    EXPECT_EQ(renderer_->LayersBuilt(), built) << "no layer is drawn again while the counter counts";
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);

    // Once it has stopped counting for twice as long as it used to hold, the whole bar goes into one layer.
    for (int end = frame + 2 * 40 + 3; frame < end; ++frame) {
        light.tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 100);
        DrawAndShow(scene);
    }
    EXPECT_GT(renderer_->LayersBuilt(), built);
    EXPECT_EQ(renderer_->LayerCount(), 1);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_F(RenderingTest, TheStillStartOfTheListIsDrawnFromOneBackdrop) {
    BusyScene s;
    Effect& spark = *s.spark->Get<Effect>();
    for (int i = 0; i < Renderer::kStableFrames + 3; ++i) {
        spark.Advance(1.0f / 60);
        DrawAndShow(s.scene);
    }
    // Everything but the playing effect stays still: all of it is in the backdrop.
    std::size_t still = 0;
    s.scene.VisitVisible([&](Node& node) {
        if (&node != s.spark && (node.Get<Image>() || node.Get<Text>())) ++still;
    });
    EXPECT_EQ(renderer_->BackdropItems(), still);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(s.scene)), 0);
    // Each frame draws the effect again, not the screen.
    spark.Advance(1.0f / 60);
    DrawAndShow(s.scene);
    EXPECT_LT(renderer_->RedrawnPixels(), 720 * 1280 / 10);

    // A change within it: drawn without it at once, the same picture.
    s.glows[1]->Get<Image>()->tint.a = 200;
    DrawAndShow(s.scene);
    EXPECT_LT(renderer_->BackdropItems(), still);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(s.scene)), 3);
}


TEST_F(RenderingTest, AScreenJustShownHasItsStillStartInTheBackdropWithinAFewFrames) {
    // Its glows are resampled pictures under everything: until they are in the backdrop, the spark's every frame
    // draws them whole, and with them the screen.
    BusyScene s;
    Effect& spark = *s.spark->Get<Effect>();
    std::size_t still = 0;
    s.scene.VisitVisible([&](Node& node) {
        if (&node != s.spark && (node.Get<Image>() || node.Get<Text>())) ++still;
    });
    for (int i = 0; i <= Renderer::kFreshStillFrames + 1; ++i) {
        spark.Advance(1.0f / 60);
        DrawAndShow(s.scene);
        ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(s.scene)), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer_->BackdropItems(), still);
    spark.Advance(1.0f / 60);
    DrawAndShow(s.scene);
    EXPECT_LT(renderer_->RedrawnPixels(), 720 * 1280 / 10);

    // What changed once it was shown waits the usual while before it goes back in.
    s.glows[1]->Get<Image>()->tint.a = 200;
    for (int i = 0; i <= Renderer::kFreshStillFrames + 1; ++i) {
        spark.Advance(1.0f / 60);
        DrawAndShow(s.scene);
    }
    EXPECT_LT(renderer_->BackdropItems(), still);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(s.scene)), 3);
}

TEST_F(RenderingTest, AnAreaDrawnAgainEveryFrameStartsFromAPictureOfWhatLiesUnderItsChange) {
    // A light blinking far away keeps everything out of the backdrop; glows lie under a pulsing orb, a label over it.
    Scene scene;
    Image& light = BlinkingLight(scene, {-300, -600}, 30);
    const Color tints[] = {Color::Rgb(0x6a3fb5, 60), Color::Rgb(0x3fa0b5, 120), Color::Rgb(0xffd778, 160)};
    for (int i = 0; i < 3; ++i) {
        Node& glow = scene.Root().AddChild("glow");
        glow.position = {static_cast<float>(i) * 40 - 40, 0, 0};
        glow.size = {260, 220};
        glow.Add<Image>(Picture{Shape::Disc, tints[i], Color::Rgb(0xffd778), ""});
    }
    Node& orb = scene.Root().AddChild("orb");
    orb.size = {120, 120};
    orb.Add<Image>(Picture{Shape::Orb, Color::Rgb(0x58b7ff), Color::Rgb(0xffffff), "灵"});
    Node& label = scene.Root().AddChild("label");
    label.size = {300, 50};
    label.Add<Text>("灵气 2000", 30);

    int usedIn = 0;
    for (int i = 0; i < 12; ++i) {
        light.tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 100);
        orb.scale = {1 + 0.01f * static_cast<float>(i % 6), 1 + 0.01f * static_cast<float>(i % 6), 1};
        DrawAndShow(scene);
        if (renderer_->UnderlaysUsed() > 0) ++usedIn;
        // Exactly the whole drawing, every frame: what lies under is drawn just as it would be.
        ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0) << "frame " << i;
    }
    EXPECT_GE(usedIn, 8) << "after the first frames, the orb's area starts from its underlay";

    // What lies under changes: the underlay is not used for it.
    scene.Root().ChildAt(2)->Get<Image>()->tint.a = 90;
    orb.scale = {1.07f, 1.07f, 1};
    DrawAndShow(scene);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
}

TEST_F(RenderingTest, AListScrollingOverATwinklingScreenStartsFromAPictureOfWhatLiesUnderIt) {
    // Stars twinkle on a screen under a translucent mask and panel, and the rows of a list move over it every frame:
    // the whole layout is drawn again each time, from a picture of all that lies under the rows, in which only the
    // twinkling stars are drawn again.
    Scene scene;
    const std::vector<Image*> stars = BlinkingLights(scene, 6, {-280, -500}, {110, 190});
    ThreeGlows(scene);
    Node& content = *ListPanel(scene, true).ChildAt(0);
    Node& mask = *scene.Find("mask");

    int usedIn = 0;
    for (int i = 0; i < 16; ++i) {
        stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 90);
        if (i == 9) stars[0]->GetNode().position.x += 30;  // a star that moves is drawn again where it was too
        content.position.y -= 37;
        DrawAndShow(scene);
        if (renderer_->UnderlaysUsed() > 0) ++usedIn;
        ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0) << "frame " << i;
    }
    EXPECT_GE(usedIn, 10) << "after the first frames, the whole layout starts from its underlay";

    // Much changes under the rows at once: drawn whole again, the same picture.
    mask.Get<Image>()->tint.a = 200;
    content.position.y -= 37;
    DrawAndShow(scene);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
}

TEST_F(RenderingTest, SmallItemsComingAndGoingUnderAScrollingListPatchItsUnderlay) {
    // Under the mask and the panel, stars twinkle and small drifting pieces show up, hide and are made anew among
    // them, while the rows of a list move over it all every frame: the picture of what lies under the rows is drawn
    // again only where a piece came or went, and the frame is exactly the whole drawing.
    Scene scene;
    const std::vector<Image*> stars = BlinkingLights(scene, 4, {-240, -450}, {150, 250});
    std::vector<Node*> drifters;
    for (int i = 0; i < 6; ++i) {
        Node& glow = scene.Root().AddChild("glow");
        glow.position = {static_cast<float>(i % 3) * 200 - 200, static_cast<float>(i) * 200 - 500, 0};
        glow.size = {240, 240};
        glow.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x6a3fb5, 90), Color::Rgb(0xffd778), ""});
        Node& drifter = scene.Root().AddChild("drifter");
        drifter.position = {glow.position.x + 30, glow.position.y + 20, 0};
        drifter.size = {36, 36};
        drifter.Add<Image>(Picture{Shape::Orb, Color::Rgb(0x58b7ff), Color::Rgb(0xffffff), ""});
        drifters.push_back(&drifter);
    }
    Node& panel = ListPanel(scene);
    Node& content = *panel.ChildAt(0);
    // What happens to the drifters in a frame: one hides, one shows again, one is made anew where one was, one
    // goes under the glow it lay on as the glow moves away.
    enum class Change { Hide, Show, Remake, Lower };
    struct Step {
        Change change;
        std::size_t drifter;
    };
    const Step steps[] = {{Change::Hide, 1}, {Change::Show, 1}, {Change::Hide, 4}, {Change::Remake, 2},
                          {Change::Show, 4}, {Change::Hide, 0}, {Change::Remake, 5}, {Change::Show, 0},
                          {Change::Lower, 3}};
    auto apply = [&](const Step& step) {
        Node*& d = drifters[step.drifter];
        std::size_t at = 0;
        while (scene.Root().ChildAt(at) != d) ++at;
        switch (step.change) {
        case Change::Hide: d->SetActive(false); break;
        case Change::Show: d->SetActive(true); break;
        case Change::Lower:
            d->SetSiblingIndex(at - 1);
            scene.Root().ChildAt(at)->position.x += 90;
            break;
        case Change::Remake: {
            Node& fresh = scene.Root().AddChild("drifter");
            fresh.position = {d->position.x + 12, d->position.y - 8, 0};
            fresh.size = d->size;
            fresh.Add<Image>(Picture{Shape::Orb, Color::Rgb(0xffd778), Color::Rgb(0xffffff), ""});
            fresh.SetSiblingIndex(at);
            d->Destroy();
            scene.FlushDestroyed();
            d = &fresh;
            break;
        }
        }
    };

    auto frame = [&](int i) {
        stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i % 2 ? 255 : 90);
        content.position.y -= 37;
        DrawAndShow(scene);
    };
    for (int i = 0; i < 4; ++i) frame(i);
    ASSERT_GT(renderer_->UnderlaysUsed(), 0);
    const std::uint64_t built = renderer_->UnderlaysBuilt();
    int i = 4;
    for (const Step& step : steps) {
        apply(step);
        frame(i++);
        EXPECT_GT(renderer_->UnderlaysUsed(), 0) << "frame " << i;
        ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer_->UnderlaysBuilt(), built) << "patched where the pieces came and went, never drawn whole again";
}

TEST_F(RenderingTest, AStillSubtreeUnderAScrollingListIsNotDrawnIntoALayerWhileTheListsUnderlayHoldsIt) {
    // Docks of the screen under a list, drawn from their layers, get a small piece each for a while (a collectible
    // that drifts in and out): their layers no longer hold. While the list's underlay holds the docks, new layers of
    // them would never be seen, so none is drawn, and the underlay is patched only where the pieces came and went.
    Scene scene;
    const std::vector<Image*> stars = BlinkingLights(scene, 4, {-240, -450}, {150, 250});
    // Two docks, each with a piece that stays hidden until later.
    std::vector<Node*> pieces;
    for (float y : {300.0f, -150.0f}) {
        Node& dock = scene.Root().AddChild("dock");
        dock.position = {0, y, 0};
        dock.size = {720, 200};
        dock.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x223355, 200), Color::Rgb(0x223355), ""});
        AddLabelledButtons(dock, Picture{Shape::Rect, Color::Rgb(0x3a4a7a), Color::Rgb(0x3a4a7a), ""});
        Node& piece = dock.AddChild("piece");
        piece.position = {-300, -60, 0};
        piece.size = {36, 36};
        piece.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x58b7ff), Color::Rgb(0x58b7ff), ""});
        piece.SetSiblingIndex(0);
        piece.SetActive(false);
        pieces.push_back(&piece);
    }
    Node& panel = ListPanel(scene);
    Node& content = *panel.ChildAt(0);
    float step = -37;
    auto frame = [&](int i, bool moves = true) {
        stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i / 4 % 2 ? 255 : 90);
        if (i % 8 == 0) step = -step;
        if (moves) content.position.y += step;
        DrawAndShow(scene);
    };
    // The dock is drawn from its layer before the list opens over it.
    panel.SetActive(false);
    int i = 0;
    for (; i < 2 * Renderer::kStableFrames; ++i) frame(i);
    ASSERT_GT(renderer_->LayerCount(), 0);
    panel.SetActive(true);
    for (int k = 0; k < 8; ++k, ++i) frame(i);
    ASSERT_GT(renderer_->UnderlaysUsed(), 0);
    const std::uint64_t layers = renderer_->LayersBuilt();
    const std::uint64_t underlays = renderer_->UnderlaysBuilt();
    // The pieces come, drift, and go; then the docks hold still long enough for layers again. The list stops for a
    // while on the way (a finger holding still), and moves on from the same underlay.
    for (int k = 0; k < 3 * Renderer::kStableFrames; ++k, ++i) {
        for (Node* piece : pieces) {
            piece->SetActive(k < 6);
            piece->position.x += 2;
        }
        const bool moves = k < 20 || k >= 30;
        frame(i, moves);
        if (moves) {
            EXPECT_GT(renderer_->UnderlaysUsed(), 0) << "frame " << i;
        }
        ASSERT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3) << "frame " << i;
    }
    EXPECT_EQ(renderer_->LayersBuilt(), layers) << "no layer drawn for what the underlay holds";
    EXPECT_EQ(renderer_->UnderlaysBuilt(), underlays) << "patched where the pieces came and went, never drawn whole";

    // Once the list is gone, the docks are drawn from layers again: one a frame.
    panel.SetActive(false);
    for (int k = 0; k < 2 * Renderer::kStableFrames; ++k, ++i) {
        stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i / 4 % 2 ? 255 : 90);
        const std::uint64_t before = renderer_->LayersBuilt();
        DrawAndShow(scene);
        EXPECT_LE(renderer_->LayersBuilt(), before + 1) << "frame " << i;
    }
    EXPECT_EQ(renderer_->LayersBuilt(), layers + 2);
    EXPECT_EQ(renderer_->LayerCount(), 2);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_F(RenderingTest, ARecycledRowIsDrawnOverTheUnderlayOfItsListWhereverItGoes) {
    // A pooled list over a twinkling screen: the row that scrolls out of view is let go of (it draws nothing) and
    // comes back at the other end, last among its siblings when the list scrolls up, first when it scrolls down.
    // The underlay under the list ends at its first row wherever that is now, instead of holding rows that move
    // every frame, and is never drawn whole again.
    Scene scene;
    const std::vector<Image*> stars = BlinkingLights(scene, 4, {-240, -450}, {150, 250});
    ThreeGlows(scene);
    DimmingMask(scene);
    Node& list = scene.Root().AddChild("list");
    list.size = {640, 900};
    list.clipChildren = true;
    Node& content = list.AddChild("content");
    constexpr int kRows = 11;
    constexpr float kPitch = 100;
    for (int i = 0; i < kRows; ++i) {
        Node& row = content.AddChild("row_" + std::to_string(i));
        row.position = {0, static_cast<float>(i) * kPitch - 500, 0};
        row.size = {620, 90};
        row.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x24306a, 220), Color::Rgb(0x24306a), ""});
    }
    Node* resting = nullptr;  // let go of in the last frame, shown again at the other end now
    auto frame = [&](int i, float step) {
        stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i / 4 % 2 ? 255 : 90);
        content.position.y += step;
        if (resting) {
            resting->SetActive(true);
            resting = nullptr;
        }
        Node* first = content.ChildAt(0);
        Node* last = content.ChildAt(content.ChildCount() - 1);
        if (step < 0 && first->position.y + content.position.y < -500) {
            first->position.y = last->position.y + kPitch;
            first->SetSiblingIndex(content.ChildCount() - 1);
            first->SetActive(false);
            resting = first;
        } else if (step > 0 && last->position.y + content.position.y > 500) {
            last->position.y = first->position.y - kPitch;
            last->SetSiblingIndex(0);
            last->SetActive(false);
            resting = last;
        }
        DrawAndShow(scene);
    };
    // Once the backdrop has formed.
    for (int i = 0; i < 40; ++i) frame(i, -37);
    ASSERT_GT(renderer_->UnderlaysUsed(), 0);
    const std::uint64_t built = renderer_->UnderlaysBuilt();
    for (int i = 40; i < 120; ++i) {
        frame(i, i < 80 ? -37 : 37);
        EXPECT_GT(renderer_->UnderlaysUsed(), 0) << "frame " << i;
        ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer_->UnderlaysBuilt(), built);
}

TEST_F(RenderingTest, APulseIsDrawnAgainOnlyWhenItsPictureGrowsByAPixel) {
    Scene scene;
    Node& sky = scene.Root().AddChild("sky");
    sky.size = {720, 1280};
    sky.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x101a3a), Color::Rgb(0x101a3a), ""});
    Node& star = scene.Root().AddChild("star");
    star.size = {100, 100};
    star.rotation = 8;
    star.Add<Image>(Picture{Shape::Star, Color::Rgb(0xffffff), Color::Rgb(0xffd778), ""});
    const struct {
        float scale;
        bool redrawn;
    } steps[] = {{1.02f, true}, {1.0202f, false}, {1.0204f, false}, {1.03f, true}, {1.08f, true}, {1.0801f, false}, {1.02f, true}};
    for (int i = 0; i < 3; ++i) DrawAndShow(scene);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        star.scale = {step.scale, step.scale, 1};
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->RedrawnPixels() > 0, step.redrawn);
        EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
    }
}

// A map that moves as one piece: an opaque night and nine translucent glows on it.
Node& AddMovingMap(Scene& scene) {
    Node& map = scene.Root().AddChild("map");
    map.size = {900, 1400};
    map.movesWhole = true;
    Node& night = map.AddChild("night");
    night.size = {1400, 2000};
    night.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x070b22), Color::Rgb(0x070b22), ""});
    const Color tints[] = {Color::Rgb(0x6a3fb5, 40), Color::Rgb(0x3fa0b5, 90), Color::Rgb(0xffd778, 160)};
    for (int i = 0; i < 9; ++i) {
        Node& glow = map.AddChild("glow");
        glow.position = {static_cast<float>(i % 3) * 170 - 170, static_cast<float>(i / 3) * 260 - 260, 0};
        glow.size = {260, 230};
        glow.Add<Image>(Picture{Shape::Disc, tints[i % 3], Color::Rgb(0xffd778), ""});
    }
    return map;
}

TEST_F(RenderingTest, AMovingSubtreesPictureReachesFarthestTheWayItMoves) {
    // Its margin lies behind the way it moves: going one way, it is made again about once per twice the margin.
    Scene scene;
    Node& map = AddMovingMap(scene);
    for (int i = 0; i < 3; ++i) DrawAndShow(scene);
    const float step = 6;
    const int frames = 4 * Renderer::kPanMargin / static_cast<int>(step);  // four margins' travel
    const std::uint64_t before = renderer_->PansBuilt();
    for (int i = 0; i < frames; ++i) {
        map.position.x += step;
        map.position.y -= step / 2;
        DrawAndShow(scene);
        if (i > 0) {  // made once it moved in two frames
            ASSERT_EQ(renderer_->PansUsed(), 1) << "frame " << i;
        }
    }
    EXPECT_LE(renderer_->PansBuilt() - before, 3u) << "an even margin would be made again at least four times";
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_F(RenderingTest, AMovingSubtreeThatKnowsItsTravelIsMadeOnceForAllOfIt) {
    // Told how far it may go, its picture holds all it can show there: swung to and fro over several margins, it is
    // made once. Without that, every turn and every margin's travel makes it again.
    struct Case {
        bool told;
        std::uint64_t most, least;
    };
    for (const Case c : {Case{true, 1, 1}, Case{false, 100, 3}}) {
        renderer_ = std::make_unique<Renderer>(sdl_, *atlas_);
        Scene scene;
        Node& map = AddMovingMap(scene);
        const float reach = 2.5f * Renderer::kPanMargin;  // each way from the middle
        for (int i = 0; i < 3; ++i) DrawAndShow(scene);
        const std::uint64_t before = renderer_->PansBuilt();
        for (int i = 0; i < 160; ++i) {
            map.position.x = std::round(reach * std::sin(static_cast<float>(i) * 0.08f));  // on whole pixels
            map.position.y = std::round(-0.5f * map.position.x);
            if (c.told) map.travel = Rect{-reach - map.position.x, -0.5f * reach - map.position.y, 2 * reach, reach};
            DrawAndShow(scene);
            if (i > 1) {  // made once it moved in two frames
                ASSERT_EQ(renderer_->PansUsed(), 1) << "frame " << i;
            }
        }
        const std::uint64_t built = renderer_->PansBuilt() - before;
        EXPECT_GE(built, c.least) << "told: " << c.told;
        EXPECT_LE(built, c.most) << "told: " << c.told;
        EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
    }
}

TEST_F(RenderingTest, MovingPicturesAreMadeOneAFrameAndKeptAWhileAfterTheyStop) {
    Scene scene;
    Node& back = AddMovingMap(scene);
    Node& front = AddMovingMap(scene);
    front.size = {300, 300};  // its glows lie over the other map's night
    front.ChildAt(0)->Destroy();
    for (int i = 0; i < 3; ++i) DrawAndShow(scene);
    auto move = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t before = renderer_->PansBuilt();
            back.position.x += 4;
            front.position.y -= 6;
            DrawAndShow(scene);
            ASSERT_LE(renderer_->PansBuilt() - before, 1u) << "frame " << i;
        }
    };
    move(4);
    EXPECT_EQ(renderer_->PansUsed(), 2);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
    const std::uint64_t made = renderer_->PansBuilt();

    // Stopped, then drawn exactly; moved again a few seconds later, they start from their pictures.
    for (int i = 0; i < Renderer::kHoldFrames + 10; ++i) DrawAndShow(scene);
    EXPECT_EQ(renderer_->PansUsed(), 0);
    move(1);
    EXPECT_EQ(renderer_->PansUsed(), 2);
    EXPECT_EQ(renderer_->PansBuilt(), made);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);

    // Stopped for longer, they let their pictures go.
    for (int i = 0; i < Renderer::kKeepFrames + 2; ++i) DrawAndShow(scene);
    move(3);
    EXPECT_GT(renderer_->PansBuilt(), made);
}

TEST_F(RenderingTest, AMovingSubtreeIsDrawnFromItsPictureAndExactlyOnceItStops) {
    Scene scene;
    Node& map = AddMovingMap(scene);
    Node& star = map.AddChild("star");  // changes every frame: drawn directly, over the moved picture
    star.position = {60, 40, 0};
    star.size = {50, 50};
    auto& light = star.Add<Image>(Picture{Shape::Star, Color::Rgb(0xffffff), Color::Rgb(0xffd778), ""});
    Node& label = scene.Root().AddChild("label");  // above the map, holding still
    label.position = {0, 500, 0};
    label.size = {400, 50};
    label.Add<Text>("灵气 2000", 30);

    int frame = 0;
    auto drawFrame = [&] {
        light.tint.a = static_cast<std::uint8_t>(++frame % 2 ? 255 : 140);
        DrawAndShow(scene);
    };
    for (int i = 0; i < 3; ++i) drawFrame();
    EXPECT_EQ(renderer_->PansUsed(), 0) << "a subtree that holds still is drawn directly";

    // Moved by whole pixels, its picture lands where its pieces would: the same picture, but for blending.
    for (int i = 0; i < 6; ++i) {
        map.position.x += 8;
        map.position.y -= 5;
        drawFrame();
    }
    EXPECT_EQ(renderer_->PansUsed(), 1);
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
    // Moved by fractions of a pixel, it is drawn from its picture still, a fraction of a pixel off at most.
    for (int i = 0; i < 6; ++i) {
        map.position.x += 3.3f;
        drawFrame();
    }
    EXPECT_EQ(renderer_->PansUsed(), 1);
    // Moved so little that its picture lands on the same pixels (it is 0.8 past a whole pixel): only the star is
    // drawn again.
    for (int i = 0; i < 2; ++i) {
        map.position.x += 0.05f;
        drawFrame();
        ASSERT_EQ(renderer_->PansUsed(), 1);
        EXPECT_LT(renderer_->RedrawnPixels(), 80 * 80) << "a picture that lands as before draws nothing again";
    }

    // Once it stops, it is drawn from its picture a moment more, where it last landed: only the twinkling star is
    // drawn again. Then it is drawn directly again where it lies: exactly the whole drawing, on the output too.
    const std::vector<std::uint32_t> stopped = renderer_->LayoutPixels();
    for (int i = 0; i < Renderer::kHoldFrames; ++i) {
        drawFrame();
        ASSERT_EQ(renderer_->PansUsed(), 1) << "frame " << i << " after it stopped";
        EXPECT_LT(renderer_->RedrawnPixels(), 80 * 80) << "frame " << i << " after it stopped";
    }
    const std::vector<std::uint32_t> held = renderer_->LayoutPixels();
    ASSERT_EQ(held.size(), stopped.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < held.size(); ++i) differing += held[i] != stopped[i];
    EXPECT_LT(differing, 80u * 80u) << "only the star differs from the picture of the last moving frame";
    drawFrame();
    EXPECT_EQ(renderer_->PansUsed(), 0);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
    EXPECT_EQ(Output(), renderer_->LayoutPixels());

    // Without layers (the hardware path) nothing is drawn from pictures.
    renderer_->SetLayersEnabled(false);
    map.position.x += 8;
    drawFrame();
    map.position.x += 8;
    drawFrame();
    EXPECT_EQ(renderer_->PansUsed(), 0);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
}

// The mean difference of a colour channel between two pictures inside `area` (layout pixels at a scale of 1).
double MeanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const Rect& area) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x);
            for (int shift : {0, 8, 16}) {
                sum += std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff));
                ++count;
            }
        }
    return count ? sum / count : 0;
}

// The same renderer drawing into a texture of its own, or (as the game's software window does) straight into the
// opaque surface its SDL renderer was made on.
class ScaledSubtreeTest : public RenderingTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderingTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !GetParam()) return;
        renderer_.reset();
        atlas_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        ASSERT_TRUE(atlas_->Open(font_));
        renderer_ = std::make_unique<Renderer>(sdl_, *atlas_, Vec2{kLayoutWidth, kLayoutHeight}, 1.0f, surface_);
        ASSERT_TRUE(renderer_->DrawsIntoCanvas());
    }
};
INSTANTIATE_TEST_SUITE_P(IntoTextureAndCanvas, ScaledSubtreeTest, ::testing::Bool());

TEST_P(ScaledSubtreeTest, ASubtreeThatScalesWholeIsDrawnFromItsPictureWhileItScalesAndExactlyOnceItStops) {
    // A pop-up over a busy sky: a translucent panel with a title, an emblem, a star and a button.
    Scene scene;
    Node& sky = scene.Root().AddChild("sky");
    sky.size = {720, 1280};
    sky.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x0b1530), Color::Rgb(0x0b1530), ""});
    for (int i = 0; i < 4; ++i) {
        Node& glow = scene.Root().AddChild("glow");
        glow.position = {static_cast<float>(i) * 160 - 240, static_cast<float>(i) * 200 - 300, 0};
        glow.size = {300, 260};
        glow.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x6a3fb5, 90), Color::Rgb(0xffd778), ""});
    }
    Node& panel = scene.Root().AddChild("panel");
    panel.size = {560, 720};
    panel.scalesWhole = true;
    panel.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a, 235), Color::Rgb(0xd8b25a), ""});
    Node& title = panel.AddChild("title");
    title.position = {0, -280, 0};
    title.size = {400, 60};
    title.Add<Text>("万族生灵", 44);
    Node& emblem = panel.AddChild("emblem");
    emblem.position = {-150, -80, 0};
    emblem.size = {120, 120};
    emblem.Add<Image>(Picture{Shape::Disc, Color::Rgb(0xf4f1e8), Color::Rgb(0x222222), "人"});
    Node& star = panel.AddChild("star");
    star.position = {150, -80, 0};
    star.size = {90, 90};
    star.Add<Image>(Picture{Shape::Star, Color::Rgb(0xffd778), Color::Rgb(0xffffff), ""});
    Node& button = panel.AddChild("button");
    button.position = {0, 240, 0};
    button.size = {240, 80};
    button.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x2a3a7a), Color::Rgb(0xd8b25a), ""});
    const Rect panelArea{80, 280, 560, 720};
    const Rect starArea{490, 540, 20, 20};  // the middle of the star

    for (int i = 0; i < 3; ++i) DrawAndShow(scene);
    EXPECT_EQ(renderer_->ScaledUsed(), 0) << "at full size it is drawn directly";

    // Bouncing open: drawn from its picture at full size, scaled, looking all but the same as drawn piece by piece;
    // a change during the bounce (the star turns blue) shows at once.
    for (float scale : {0.95f, 0.962f, 0.981f, 0.996f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        panel.scale = {scale, scale, 1};
        if (scale > 0.98f) star.Get<Image>()->picture.fill = Color::Rgb(0x3fa0b5);
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->ScaledUsed(), 1);
        const auto fresh = DrawnFresh(scene);
        EXPECT_LT(MeanDifference(renderer_->LayoutPixels(), fresh, panelArea), 6);
        EXPECT_LT(MeanDifference(renderer_->LayoutPixels(), fresh, starArea), 24);  // stale, it would be about 100
    }

    // Once it stops it is drawn directly, exactly, on the output too: at full size, and holding still at another.
    for (float scale : {1.0f, 0.9f}) {
        SCOPED_TRACE("stops at " + std::to_string(scale));
        panel.scale = {scale, scale, 1};
        DrawAndShow(scene);
        if (scale == 1) {
            EXPECT_EQ(renderer_->ScaledUsed(), 0);
        }
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->ScaledUsed(), 0);
        EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
        EXPECT_EQ(Output(), renderer_->LayoutPixels());
    }

    // Shown anew: its first frame is drawn from its picture already, the one kept from its last showing while that
    // still holds it, else one drawn at once (at full size, so its pieces are painted at the size they come to rest
    // at); the next frames scale the picture.
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "shown again unchanged" : "shown changed");
        panel.SetActive(false);
        DrawAndShow(scene);
        if (!kept) star.Get<Image>()->picture.fill = Color::Rgb(0xffd778);
        panel.SetActive(true);
        panel.scale = {0.95f, 0.95f, 1};
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->ScaledUsed(), 1);
        EXPECT_LT(MeanDifference(renderer_->LayoutPixels(), DrawnFresh(scene), panelArea), 6);
        EXPECT_LT(MeanDifference(renderer_->LayoutPixels(), DrawnFresh(scene), starArea), 24);
        panel.scale = {0.97f, 0.97f, 1};
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->ScaledUsed(), 1);
        EXPECT_LT(MeanDifference(renderer_->LayoutPixels(), DrawnFresh(scene), starArea), 24);
    }

    // Without layers (the hardware path) it is always drawn piece by piece.
    renderer_->SetLayersEnabled(false);
    panel.scale = {0.97f, 0.97f, 1};
    DrawAndShow(scene);
    EXPECT_EQ(renderer_->ScaledUsed(), 0);
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
}

TEST_P(ScaledSubtreeTest, APopUpsMaskAndWhatLiesUnderItAreDrawnFromOneUnderlayThroughoutItsBounce) {
    // Lights twinkle under a pop-up: the whole layout is drawn again in every frame of the bounce. From its first
    // frame, all that lies under the panel comes from one picture; the mask, new in that frame, goes into it in the
    // next, once it has held still, and is not drawn again for each frame after.
    Scene scene;
    const std::vector<Image*> lights = BlinkingLights(scene, 4, {-240, -480}, {150, 280});
    ThreeGlows(scene);
    Node& mask = DimmingMask(scene);
    Node& panel = scene.Root().AddChild("panel");
    panel.size = {560, 720};
    panel.scalesWhole = true;
    panel.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a, 235), Color::Rgb(0xd8b25a), ""});
    for (int i = 0; i < 4; ++i) {
        Node& row = panel.AddChild("row_" + std::to_string(i));
        row.position = {0, static_cast<float>(i) * 150 - 220, 0};
        row.size = {480, 110};
        row.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x24306a, 220), Color::Rgb(0x24306a), ""});
    }
    const std::size_t underPanel = lights.size() + 3 + 1;  // the lights, the glows and the mask
    const Rect outside{0, 0, 720, 200};                    // above the panel at any scale of the bounce
    auto twinkle = [&](int i) {
        lights[static_cast<std::size_t>(i) % lights.size()]->tint.a = static_cast<std::uint8_t>(i / 4 % 2 ? 255 : 90);
    };
    mask.SetActive(false);
    panel.SetActive(false);
    int i = 0;
    for (; i < 2 * Renderer::kStableFrames; ++i) {
        twinkle(i);
        DrawAndShow(scene);
    }
    DrawAndShow(scene);  // a frame in which nothing changed: the underlay is not there for what was drawn last
    const std::uint64_t built = renderer_->UnderlaysBuilt();
    mask.SetActive(true);
    panel.SetActive(true);
    const float scales[] = {0.95f, 0.955f, 0.962f, 0.97f, 0.981f, 0.99f, 0.996f};
    for (std::size_t k = 0; k < std::size(scales); ++k, ++i) {
        SCOPED_TRACE("bounce frame " + std::to_string(k));
        twinkle(i);
        panel.scale = {scales[k], scales[k], 1};
        DrawAndShow(scene);
        EXPECT_EQ(renderer_->ScaledUsed(), 1);
        EXPECT_GT(renderer_->UnderlaysUsed(), 0);
        if (k > 0) {
            EXPECT_EQ(renderer_->UnderlaidItems(), underPanel);
        }
        EXPECT_EQ(MeanDifference(renderer_->LayoutPixels(), DrawnFresh(scene), outside), 0);
    }
    EXPECT_EQ(renderer_->UnderlaysBuilt(), built + 1) << "one underlay, drawn in the bounce's first frame";
    panel.scale = {1, 1, 1};
    for (int k = 0; k < 2; ++k, ++i) {
        twinkle(i);
        DrawAndShow(scene);
    }
    EXPECT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0);
}

// A bouncing panel's labels in its picture: the glyphs of a label that nothing drawn after it covers are blended in
// by us once the picture is read back; a label under a later piece is drawn in its turn, under it.
TEST_P(ScaledSubtreeTest, ABouncingPanelsLabelsShowInItsPictureAndStayUnderWhatCoversThem) {
    Scene scene;
    ThreeGlows(scene);
    Node& panel = scene.Root().AddChild("panel");
    panel.size = {560, 720};
    panel.scalesWhole = true;
    panel.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a, 235), Color::Rgb(0xd8b25a), ""});
    Node& emblem = panel.AddChild("emblem");
    emblem.position = {0, -60, 0};
    emblem.size = {120, 120};
    emblem.Add<Image>(Picture{Shape::Disc, Color::Rgb(0xf4f1e8), Color::Rgb(0x222222), ""});
    Node& free = panel.AddChild("free");
    free.position = {0, -220, 0};
    free.size = {400, 60};
    Text& freeText = free.Add<Text>("万族生灵", 44);
    Node& covered = panel.AddChild("covered");
    covered.position = {0, 160, 0};
    covered.size = {400, 60};
    covered.Add<Text>("天道无情", 44);
    Node& badge = panel.AddChild("badge");  // drawn after the label under it
    badge.position = {0, 160, 0};
    badge.size = {300, 70};
    badge.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x802020, 210), Color::Rgb(0x802020), ""});
    for (int i = 0; i < 3; ++i) DrawAndShow(scene);

    constexpr float kScale = 0.95f;
    // Where a node of the panel lands at that scale (the panel is centred in the layout).
    const auto scaled = [&](const Node& n, float w, float h) {
        return Rect{360 + (n.position.x - w / 2) * kScale, 640 + (n.position.y - h / 2) * kScale, w * kScale, h * kScale};
    };
    const Rect freeArea = scaled(free, 240, 60), badgeArea = scaled(badge, 300, 70);
    const std::uint64_t blended = renderer_->ScaledGlyphsBlended();
    panel.scale = {kScale, kScale, 1};
    DrawAndShow(scene);
    ASSERT_EQ(renderer_->ScaledUsed(), 1);
    EXPECT_GT(renderer_->ScaledGlyphsBlended(), blended) << "the free label's glyphs blended in by us";
    // Resampled, thin strokes differ pixel by pixel from those drawn at the bounce's scale: how bright each area is
    // tells whether a label shows, and whether over or under the badge.
    const auto brightness = [](const std::vector<std::uint32_t>& pixels, const Rect& area) {
        return MeanDifference(pixels, std::vector<std::uint32_t>(pixels.size(), 0), area);
    };
    const std::vector<std::uint32_t> shown = renderer_->LayoutPixels(), fresh = DrawnFresh(scene);
    const double freeDifference = std::fabs(brightness(shown, freeArea) - brightness(fresh, freeArea));
    const double badgeDifference = std::fabs(brightness(shown, badgeArea) - brightness(fresh, badgeArea));
    EXPECT_LT(freeDifference, 3);
    EXPECT_LT(badgeDifference, 3);
    // What those bounds are worth: without the free label, or with the covered one over the badge.
    freeText.SetText("");
    EXPECT_GT(std::fabs(brightness(DrawnFresh(scene), freeArea) - brightness(fresh, freeArea)), 4 * freeDifference);
    freeText.SetText("万族生灵");
    badge.SetActive(false);
    covered.SetActive(false);
    Node& under = panel.AddChild("under");  // the badge first, the label over it
    under.position = {0, 160, 0};
    under.size = {300, 70};
    under.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x802020, 210), Color::Rgb(0x802020), ""});
    Node& over = panel.AddChild("over");
    over.position = {0, 160, 0};
    over.size = {400, 60};
    over.Add<Text>("天道无情", 44);
    EXPECT_GT(std::fabs(brightness(DrawnFresh(scene), badgeArea) - brightness(fresh, badgeArea)), 4 * badgeDifference);
}

// Layers drawn a piece a frame, into a texture of their own or straight into the canvas.
using LayerPiecesTest = ScaledSubtreeTest;
INSTANTIATE_TEST_SUITE_P(IntoTextureAndCanvas, LayerPiecesTest, ::testing::Bool());

// Six translucent sheets, each nearly the whole layout: a layer of them takes several frames' work. The blinking
// light first keeps the rest out of the backdrop.
std::vector<Image*> StackOfSheets(Scene& scene) {
    Node& stack = scene.Root().AddChild("stack");
    std::vector<Image*> sheets;
    for (int i = 0; i < 6; ++i) {
        Node& sheet = stack.AddChild("sheet");
        sheet.position = {static_cast<float>(i % 3) * 4 - 4, static_cast<float>(i) * 6 - 15, 0};
        sheet.size = {700, 1200};
        const Color tint = Color::Rgb(0x203060 + 0x1a0c00 * static_cast<std::uint32_t>(i), 60);
        sheets.push_back(&sheet.Add<Image>(Picture{Shape::Rect, tint, tint, ""}));
    }
    return sheets;
}

TEST_P(LayerPiecesTest, ALargeLayerIsDrawnAPieceAFrameAndTheScreenLooksTheSameMeanwhile) {
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -610}, 40);
    std::vector<Image*> sheets = StackOfSheets(scene);
    int frame = 0;
    // Draws a frame and, when `check`, compares it with a fresh drawing: while no layer is ready the picture is
    // exactly the direct drawing, and a layer in use gives it to a shade. Returns whether a layer was ready.
    auto step = [&](bool check = true) {
        light.tint.a = static_cast<std::uint8_t>(frame++ % 2 ? 255 : 100);
        DrawAndShow(scene);
        const bool ready = renderer_->LayerCount() > 0;
        if (check) {
            EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), ready ? 3 : 0) << "frame " << frame;
        }
        return ready;
    };
    // Draws frames until a layer is ready (at most `frames`), checking those in which one is being drawn and the
    // first that uses it; returns how many frames it was being drawn.
    auto untilReady = [&](int frames) {
        const std::uint64_t started = renderer_->LayersBuilt();
        int drawing = 0;
        for (int k = 0; k < frames && !step(renderer_->LayersBuilt() > started); ++k)
            if (renderer_->LayersBuilt() > started) ++drawing;
        return drawing;
    };
    ASSERT_EQ(untilReady(Renderer::kStableFrames - 1), 0);
    const int drawing = untilReady(30);
    EXPECT_EQ(renderer_->LayerCount(), 1);
    EXPECT_GE(drawing, 4) << "six sheets' worth of work is not done in one frame";
    EXPECT_EQ(renderer_->LayersBuilt(), 1u) << "drawn once, piece by piece";
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(step());

    // A sheet already drawn into a layer being drawn changes: that layer is let go and drawn again from the start.
    sheets[0]->tint = Color::Rgb(0x805020, 80);
    const std::uint64_t built = renderer_->LayersBuilt();
    EXPECT_FALSE(step());
    for (int k = 0; k < 200 && renderer_->LayersBuilt() == built; ++k) EXPECT_FALSE(step(false));
    ASSERT_EQ(renderer_->LayersBuilt(), built + 1);
    ASSERT_FALSE(step());
    sheets[0]->tint = Color::Rgb(0x205080, 80);
    EXPECT_GE(untilReady(400), 4);
    EXPECT_EQ(renderer_->LayersBuilt(), built + 2);
    EXPECT_EQ(renderer_->LayerCount(), 1);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(step());
}

TEST_P(LayerPiecesTest, AStillStartThatGrowsWhileItsLayerIsDrawnIsDrawnAgainWhole) {
    // After the sheets, a small tag outside them that changes for a while: the sheets' layer is being drawn when
    // the tag too has held still long enough to join it.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -610}, 40);
    StackOfSheets(scene);
    Node& tag = scene.Root().ChildAt(1)->AddChild("tag");
    tag.position = {300, 625, 0};
    tag.size = {60, 24};
    Image& face = tag.Add<Image>(Picture{Shape::Rect, Color::Rgb(0xffd778), Color::Rgb(0xffd778), ""});
    bool grewWhileDrawn = false;
    for (int frame = 0; frame < 130; ++frame) {
        light.tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 100);
        if (frame < 36) face.tint.g = static_cast<std::uint8_t>(frame % 2 ? 215 : 180);
        const std::uint64_t before = renderer_->LayersBuilt();
        const bool wasReady = renderer_->LayerCount() > 0;
        DrawAndShow(scene);
        if (before == 1 && renderer_->LayersBuilt() == 2) grewWhileDrawn = !wasReady;
        if (frame >= 55) {
            const bool ready = renderer_->LayerCount() > 0;
            ASSERT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), ready ? 3 : 0) << "frame " << frame;
        }
    }
    EXPECT_TRUE(grewWhileDrawn) << "the layer of the sheets alone was still being drawn";
    EXPECT_EQ(renderer_->LayersBuilt(), 2u);
    EXPECT_EQ(renderer_->LayerCount(), 1);
}


TEST_P(LayerPiecesTest, NoLayerIsStartedWithinALayerBeingDrawn) {
    // Over the sheets, a group of four marks: it holds still as long as they do, so it could have a layer of its
    // own, but the layer of them all, being drawn, will stand for it.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -610}, 40);
    StackOfSheets(scene);
    Node& marks = scene.Root().ChildAt(1)->AddChild("marks");
    for (int i = 0; i < 4; ++i) {
        Node& mark = marks.AddChild("mark");
        mark.position = {static_cast<float>(i) * 120 - 180, 300, 0};
        mark.size = {80, 80};
        mark.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a4a7a), Color::Rgb(0xffd778), ""});
    }
    for (int frame = 0; frame < Renderer::kStableFrames + 30 && renderer_->LayerCount() == 0; ++frame) {
        light.tint.a = static_cast<std::uint8_t>(frame % 2 ? 255 : 100);
        DrawAndShow(scene);
    }
    EXPECT_EQ(renderer_->LayerCount(), 1);
    EXPECT_EQ(renderer_->LayersBuilt(), 1u) << "no layer of the marks alone";
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3);
}

TEST_P(LayerPiecesTest, AnInnerLayerOfResampledGlowsOutlastsTheLayerAroundIt) {
    // A world: first its planet, which pulses now and then, then its halo of faint soft glows (resampled as they are
    // copied, so costly to draw again). While the planet pulses the halo has a layer of its own; once the planet
    // holds still the whole world has one. When the planet pulses again, the halo's layer is there as it was.
    Scene scene;
    Image& light = BlinkingLight(scene, {0, -610}, 40);
    Node& world = scene.Root().AddChild("world");
    Node& planet = world.AddChild("planet");
    planet.size = {200, 200};
    planet.Add<Image>(Picture{Shape::Orb, Color::Rgb(0x2f7fd6), Color::Rgb(0xf2c55c), ""});
    Node& halo = world.AddChild("halo");
    for (float side : {680.0f, 600.0f, 520.0f, 400.0f}) {
        Node& glow = halo.AddChild("glow");
        glow.size = {side, side};
        glow.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x5ab4ff, 24), Color::Rgb(0x5ab4ff, 0), ""});
    }
    int frame = 0;
    auto run = [&](int frames, bool pulses) {
        for (int end = frame + frames; frame < end; ++frame) {
            const bool odd = frame % 2 != 0;
            light.tint.a = static_cast<std::uint8_t>(odd ? 255 : 100);
            if (pulses) planet.scale = {odd ? 1.05f : 1.0f, odd ? 1.05f : 1.0f, 1};
            DrawAndShow(scene);
        }
    };
    run(Renderer::kStableFrames + 10, true);
    ASSERT_EQ(renderer_->LayerCount(), 1) << "the halo's";
    ASSERT_EQ(renderer_->LayersBuilt(), 1u);
    const std::vector<std::uint32_t> haloLayered = renderer_->LayoutPixels();
    run(Renderer::kStableFrames + 20, false);
    ASSERT_EQ(renderer_->LayersBuilt(), 2u) << "the whole world's";
    ASSERT_EQ(renderer_->LayerCount(), 2) << "the world's in use, the halo's kept";
    run(2, true);
    EXPECT_EQ(renderer_->LayersBuilt(), 2u) << "the halo's layer is used as it was";
    EXPECT_EQ(renderer_->LayerCount(), 1);
    // The picture of the halo's layer in use, as before to a shade (not every part of it was drawn the same way).
    EXPECT_LE(WorstDifference(renderer_->LayoutPixels(), haloLayered), 3);
}

// A list that stands still under the finger, for longer than an unused underlay is kept, and then moves on.
using ListStopTest = ScaledSubtreeTest;
INSTANTIATE_TEST_SUITE_P(IntoTextureAndCanvas, ListStopTest, ::testing::Bool());

TEST_P(ListStopTest, AListThatStandsStillAWhileMovesOnFromTheUnderlayItHad) {
    // Stars twinkle under the mask and the clipped panel of a list. While the list stands still, in one case a
    // notice shows over it for a few frames and goes, so the whole list area is drawn again meanwhile (a picture of
    // it all, rows included, would be out of date once they move). Moving on, the picture of what lies under the
    // rows is patched where the stars changed, never drawn whole again, and every frame is the whole drawing
    // exactly.
    struct Case {
        const char* name;
        bool notice;
    };
    for (const Case& c : {Case{"standing still", false}, Case{"a notice over it meanwhile", true}}) {
        SCOPED_TRACE(c.name);
        renderer_ = GetParam() ? std::make_unique<Renderer>(sdl_, *atlas_, Vec2{kLayoutWidth, kLayoutHeight}, 1.0f, surface_)
                               : std::make_unique<Renderer>(sdl_, *atlas_);
        Scene scene;
        const std::vector<Image*> stars = BlinkingLights(scene, 4, {-240, -450}, {150, 250});
        ThreeGlows(scene);
        Node& panel = ListPanel(scene, true);
        panel.clipChildren = true;
        Node& content = *panel.ChildAt(0);
        Node& notice = scene.Root().AddChild("notice");
        notice.size = {600, 500};
        notice.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x3a2a10, 210), Color::Rgb(0x3a2a10), ""});
        notice.SetActive(false);
        int i = 0;
        auto frame = [&](bool moves) {
            stars[static_cast<std::size_t>(i) % stars.size()]->tint.a = static_cast<std::uint8_t>(i / 3 % 2 ? 255 : 90);
            if (moves) content.position.y -= 37;
            DrawAndShow(scene);
            ++i;
        };
        for (int k = 0; k < 10; ++k) frame(true);
        ASSERT_GT(renderer_->UnderlaysUsed(), 0);
        const std::uint64_t built = renderer_->UnderlaysBuilt();
        for (int k = 0; k < 3 * Renderer::kStableFrames; ++k) {
            const bool shown = c.notice && k >= 10 && k < 13;
            notice.SetActive(shown);
            frame(false);
            // The rows standing still are drawn from layers after a while, which look the same to a shade.
            if (shown || k % 10 == 0) {
                ASSERT_LE(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 3) << "still frame " << k;
            }
        }
        for (int k = 0; k < 6; ++k) {
            frame(true);
            EXPECT_GT(renderer_->UnderlaysUsed(), 0) << "moving frame " << k;
            ASSERT_EQ(WorstDifference(renderer_->LayoutPixels(), DrawnFresh(scene)), 0) << "moving frame " << k;
        }
        EXPECT_EQ(renderer_->UnderlaysBuilt(), built) << "patched where the stars changed, never drawn whole again";
    }
}

}  // namespace
}  // namespace td
#endif
