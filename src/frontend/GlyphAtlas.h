#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Text.h"
#include "engine/TextLayouter.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace td {

// The font, rasterised once per (character, pixel size) in white into texture pages, and the layout of texts
// into glyph quads that sample those pages (the vertex colour gives each glyph its colour).
// Texts are laid out at their own size in layout units, so they wrap and measure alike on every screen; their
// glyphs are rasterised at the size they are shown at, the layout size times the output's pixels per layout unit.
class GlyphAtlas final : public TextLayouter {
public:
    static constexpr int kPageSize = 512;

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The first font that opens of: `preferred`, $TIANDAO_FONT, WenQuanYi Micro Hei. Empty when none does.
    static std::string FindFont(const std::string& preferred);
    // Uses this font file; false when it cannot be opened.
    bool Open(const std::string& fontPath);

    // Lays out rich text into `mesh`: positions relative to the centre of a box `width` wide (0: no wrapping),
    // wrapped by character at that width and at '\n', each line aligned, the block centred vertically.
    // All glyphs of one mesh lie on one page. Does not touch mesh.builtFor.
    void Layout(std::string_view text, int pixelSize, Color base, float width, TextAlign align, GlyphMesh& mesh) override;
    // Height of one line of text at this size.
    int LineSkip(int pixelSize);

    // Output pixels per layout unit that glyphs are rasterised for (1: at their layout size). A change drops every
    // glyph picture: meshes laid out before it must be laid out again. Returns whether it changed.
    bool SetScale(float scale);
    float Scale() const { return scale_; }
    // The pixel size glyphs of a text of this layout size are rasterised at.
    int RasterSize(int pixelSize) const;

    SDL_Texture* Page(int index) const;
    // The page's pixels (kPageSize rows of kPageSize ARGB8888 pixels), kept beside its texture for a software
    // renderer, whose glyphs may be blended by our own loops; null otherwise.
    const std::uint32_t* PagePixels(int index) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // How many glyph pictures have been rasterised so far (each is done once).
    int RasterisedCount() const { return rasterised_; }

private:
    struct Metrics {
        int advance = 0;
        int offsetX = 0;  // where the rendered glyph's picture starts, relative to the pen
    };
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in page pixels; w == 0: nothing to draw
    };
    struct PageState {
        SDL_Texture* texture = nullptr;
        int penX = 1, penY = 1, shelf = 0;  // shelf packing, one pixel of clear border around every glyph
        std::vector<std::uint32_t> pixels;  // see PagePixels
    };

    TTF_Font* FontFor(int pixelSize);
    const Metrics& MetricsOf(char32_t codepoint, int pixelSize);
    // The glyph on a given page, rasterising it there when needed; nullptr when the page is full.
    const Glyph* GlyphOn(int page, char32_t codepoint, int pixelSize);
    bool AddPage();

    SDL_Renderer* renderer_;
    bool keepPixels_ = false;  // a software renderer's pages keep their pixels
    void ReleaseFontData();

    void* fontData_ = nullptr;  // the whole font file, mapped or read
    std::size_t fontSize_ = 0;
    bool fontMapped_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Metrics> metrics_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<PageState> pages_;
    int rasterised_ = 0;
    float scale_ = 1;
};

}  // namespace td
