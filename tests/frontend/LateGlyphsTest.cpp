// Labels' glyphs blended into a picture by our own loop, against SDL drawing the same glyph quads into a clear
// picture. Built only with the front end.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/LateGlyphs.h"
#include "frontend/PicturePainter.h"
#include "frontend/ScaledCopy.h"

namespace td {
namespace {

constexpr int kW = 360, kH = 120;

class LateGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        const std::string font = GlyphAtlas::FindFont("");
        if (font.empty()) GTEST_SKIP() << "no CJK font installed";
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        ASSERT_TRUE(atlas_->Open(font));
        painter_ = std::make_unique<PicturePainter>(sdl_, *atlas_);
        picture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
        ASSERT_NE(picture_, nullptr);
    }
    void TearDown() override {
        if (picture_) SDL_DestroyTexture(picture_);
        painter_.reset();
        atlas_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }
    // The picture cleared to `floor` (colours times opacity), the text drawn into it at `at` with `copier` taking
    // what it takes, then read back; what was taken is blended in afterwards.
    std::vector<std::uint32_t> Drawn(const GlyphMesh& mesh, const Placement& at, std::uint32_t floor, LateGlyphs* late) {
        SDL_SetRenderTarget(sdl_, picture_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>(floor >> 16), static_cast<Uint8>(floor >> 8), static_cast<Uint8>(floor), static_cast<Uint8>(floor >> 24));
        SDL_RenderClear(sdl_);
        const SDL_Rect clip{20, 10, kW - 60, kH - 30};
        SDL_RenderSetClipRect(sdl_, &clip);
        painter_->SetCopier(late);
        if (late) late->Take(sdl_);
        painter_->PaintText(mesh, 40, at, Shade{});
        if (late) late->Take(nullptr);
        painter_->SetCopier(nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
        SDL_SetRenderTarget(sdl_, nullptr);
        if (late) late->BlendInto(pixels.data(), kW, kH, 0, 0);
        return pixels;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<PicturePainter> painter_;
    SDL_Texture* picture_ = nullptr;
};

int WorstChannel(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
    return worst;
}

TEST_F(LateGlyphsTest, TakenGlyphsBlendAsSdlDrawsThemWhereverTheTextLands) {
    GlyphMesh mesh;
    atlas_->Layout("天道无情 Dao", 40, Color::Rgb(0xffd778), 0, TextAlign::Center, mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // Clear, and a translucent floor as a panel's rim leaves (colours times opacity); on whole pixels and between them;
    // and cut by the clip. A text with a quad SDL would copy scaled (its corners' difference, in floats, a hair short
    // of whole texels) is left to SDL whole.
    int taken = 0, cases = 0;
    for (std::uint32_t floor : {0x00000000u, 0xb4101c3cu, 0xff16204au}) {
        for (Vec2 centre : {Vec2{180, 60}, Vec2{180.25f, 60.5f}, Vec2{180.75f, 59.4f}, Vec2{40.3f, 20}}) {
            SCOPED_TRACE(std::to_string(floor) + " at " + std::to_string(centre.x) + ", " + std::to_string(centre.y));
            const Placement at{centre, {320, 60}};
            const std::vector<std::uint32_t> bySdl = Drawn(mesh, at, floor, nullptr);
            LateGlyphs late;
            const std::vector<std::uint32_t> byUs = Drawn(mesh, at, floor, &late);
            EXPECT_EQ(WorstChannel(bySdl, byUs), 0);
            taken += late.Blended() > 0 ? 1 : 0;
            ++cases;
        }
    }
    EXPECT_GE(taken, cases / 2);
}

}  // namespace
}  // namespace td
#endif
