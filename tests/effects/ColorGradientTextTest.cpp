// The gradient text effect: the exact colour conversion, both modes on glyph quads, and its place in the label's
// mesh rebuild.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/ColorGradientText.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace td {
namespace {

constexpr ColorF kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
constexpr Color kRed32{255, 0, 0, 255}, kGreen32{0, 255, 0, 255}, kBlue32{0, 0, 255, 255}, kWhite32{255, 255, 255, 255};

// A mesh of `glyphs` quads in the layout's vertex order, every vertex grey, with distinct positions and uvs.
GlyphMesh Quads(int glyphs) {
    GlyphMesh mesh;
    for (int q = 0; q < glyphs; ++q) {
        const float x0 = 30.0f * static_cast<float>(q), x1 = x0 + 24, y0 = -12, y1 = 12;
        const Color grey{90, 90, 90, 255};
        const GlyphVertex tl{{x0, y0}, {0.1f, 0.1f}, grey}, tr{{x1, y0}, {0.2f, 0.1f}, grey};
        const GlyphVertex br{{x1, y1}, {0.2f, 0.2f}, grey}, bl{{x0, y1}, {0.1f, 0.2f}, grey};
        mesh.vertices.insert(mesh.vertices.end(), {tl, tr, br, br, bl, tl});
    }
    return mesh;
}

class ColorGradientTextTest : public ::testing::Test {
protected:
    ColorGradientText& Effect(bool whole, ColorF c1 = kRed, ColorF c2 = kGreen, ColorF c3 = kBlue, ColorF c4 = kWhite) {
        return ColorGradientText::Attach(text, c1, c2, c3, c4, whole);
    }
    Node node{"Title"};
    Text& text = node.Add<Text>("天道", 40);
};

TEST(ColorConversion, ClampsScalesAndRoundsHalvesToEven) {
    struct Case {
        float value;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 255}, {0.5f, 128},  // 127.5 goes to the even 128
        {-0.3f, 0},  {1.7f, 255}, {0.2f, 51},   // 51.0
        {0.1f, 26},  // 25.5 goes to the even 26
        {0.3f, 76},  // 76.5 goes to the even 76
        {0.7f, 178}, // 178.5 goes to the even 178
        {0.004f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Color out = ColorGradientText::ToColor32({c.value, c.value, c.value, c.value});
        EXPECT_EQ(out.r, c.expected);
        EXPECT_EQ(out.a, c.expected);
    }
    EXPECT_EQ(ColorGradientText::ToColor32({0.5f, 1.2f, -1, 0.1f}), (Color{128, 255, 0, 26}));
}

TEST_F(ColorGradientTextTest, PerGlyphModeGivesEveryGlyphTheFourCorners) {
    Effect(false);
    GlyphMesh mesh = Quads(3);
    const GlyphMesh before = mesh;
    text.ModifyMesh();  // on its own (empty) mesh: nothing to do
    EXPECT_TRUE(text.mesh.vertices.empty());
    text.GetNode().Get<ColorGradientText>()->ModifyMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 18u);
    const Color expected[] = {kRed32, kGreen32, kBlue32, kBlue32, kWhite32, kRed32};
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_EQ(mesh.vertices[i].color, expected[i % 6]) << "vertex " << i;
        EXPECT_EQ(mesh.vertices[i].position, before.vertices[i].position);
        EXPECT_EQ(mesh.vertices[i].uv, before.vertices[i].uv);
    }
}

TEST_F(ColorGradientTextTest, WholeTextModeFixesTheTextsCornersAndInterpolatesTheRest) {
    auto& effect = Effect(true);
    GlyphMesh mesh = Quads(2);
    effect.ModifyMesh(mesh);
    const auto& v = mesh.vertices;
    // The five corners.
    EXPECT_EQ(v[0].color, kRed32);
    EXPECT_EQ(v[7].color, kGreen32);   // 6n - 5
    EXPECT_EQ(v[8].color, kBlue32);    // 6n - 4
    EXPECT_EQ(v[9].color, kBlue32);    // 6n - 3
    EXPECT_EQ(v[4].color, kWhite32);
    // First glyph (t = 0 on its left, 0.5 on its right): top from red to green, foot from blue to white.
    EXPECT_EQ(v[1].color, (Color{128, 128, 0, 255}));  // top-right, t = 0.5: 127.5 rounds to 128
    EXPECT_EQ(v[2].color, (Color{128, 128, 255, 255}));
    EXPECT_EQ(v[3].color, (Color{128, 128, 255, 255}));
    EXPECT_EQ(v[5].color, kRed32);  // the top-left copy, t = 0
    // Second glyph (t = 0.5 on its left).
    EXPECT_EQ(v[6].color, (Color{128, 128, 0, 255}));
    EXPECT_EQ(v[10].color, (Color{128, 128, 255, 255}));
    EXPECT_EQ(v[11].color, (Color{128, 128, 0, 255}));
}

TEST_F(ColorGradientTextTest, ASingleGlyphIsTheSameInBothModes) {
    auto& effect = Effect(true);
    GlyphMesh whole = Quads(1);
    effect.ModifyMesh(whole);
    effect.IsUseWholeGradient = false;
    GlyphMesh perGlyph = Quads(1);
    effect.ModifyMesh(perGlyph);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(whole.vertices[i].color, perGlyph.vertices[i].color) << i;
    EXPECT_EQ(whole.vertices[5].color, kRed32);
}

TEST_F(ColorGradientTextTest, AnEmptyOrPartialMeshAndAnInactiveEffectLeaveTheColoursAlone) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole text" : "per glyph");
        ColorGradientText effect;
        effect.color1 = kRed;
        effect.IsUseWholeGradient = whole;
        GlyphMesh empty;
        effect.ModifyMesh(empty);
        EXPECT_TRUE(empty.vertices.empty());
        GlyphMesh partial = Quads(1);
        partial.vertices.resize(4);
        effect.ModifyMesh(partial);
        for (const auto& vertex : partial.vertices) EXPECT_EQ(vertex.color, (Color{90, 90, 90, 255}));
        effect.SetActive(false);
        GlyphMesh quads = Quads(2);
        effect.ModifyMesh(quads);
        for (const auto& vertex : quads.vertices) EXPECT_EQ(vertex.color, (Color{90, 90, 90, 255}));
    }
}

TEST_F(ColorGradientTextTest, AttachingOrChangingTheGradientRebuildsTheLabel) {
    const auto version = text.Version();
    auto& effect = Effect(false);
    EXPECT_EQ(text.GetMeshModifier(), &effect);
    EXPECT_GT(text.Version(), version);
    const auto attached = text.Version();
    effect.Set(kBlue, kBlue, kRed, kRed, true);
    EXPECT_GT(text.Version(), attached);
    // The label runs the effect on its own mesh after a rebuild.
    text.mesh = Quads(2);
    text.ModifyMesh();
    EXPECT_EQ(text.mesh.vertices[0].color, kBlue32);
}

}  // namespace
}  // namespace td
