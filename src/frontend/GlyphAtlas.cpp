/*
 * Rasterises glyphs on demand into shared texture pages and lays text out as quads over them. Open
 * must load a font before Layout gives any vertices. Layout measures and wraps with MetricsOf at
 * the layout size, then has GlyphOn fetch or draw each glyph at the size RasterSize gives, and
 * adds a page when the last one is full. Fonts, metrics and glyphs are each cached by size;
 * SetScale drops the pages and glyphs but keeps the fonts and metrics.
 */
#include "frontend/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/RichText.h"

namespace td {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

std::uint64_t MetricsKey(char32_t codepoint, int pixelSize) {
    // Twelve bits leave ample room for sizes up to kMaxPixelSize. 'A' (0x41) at size 28 (0x1C)
    // gives 0x4101C.
    return (static_cast<std::uint64_t>(codepoint) << 12) | static_cast<std::uint64_t>(pixelSize);
}

std::uint64_t GlyphKey(int page, char32_t codepoint, int pixelSize) {
    // A code point needs at most 21 bits, so the metrics key ends below bit 33 and the page number
    // above it cannot collide with it.
    return (static_cast<std::uint64_t>(page) << 34) | MetricsKey(codepoint, pixelSize);
}

bool IsBlank(char32_t cp) { return cp == ' ' || cp == 0x3000 || cp == 0xa0; }

bool CanOpen(const std::string& path) {
    if (path.empty()) return false;
    TTF_Font* font = TTF_OpenFont(path.c_str(), 28);
    if (!font) return false;
    TTF_CloseFont(font);
    return true;
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // A page's pixels are kept in memory only for a software renderer, where PagePixels can hand
    // them to a blend of our own; otherwise the texture alone holds them.
    keepPixels_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

GlyphAtlas::~GlyphAtlas() {
    // The fonts read from fontData_ as long as they are open, so they are closed before it is
    // released. A size that failed to open is stored as null and skipped.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (auto& page : pages_) SDL_DestroyTexture(page.texture);
    ReleaseFontData();
}

std::string GlyphAtlas::FindFont(const std::string& preferred) {
    const char* env = std::getenv("TIANDAO_FONT");
    const std::string candidates[] = {preferred, env ? std::string(env) : std::string(), kDefaultFont};
    // The first candidate that really opens as a font wins: the caller's, then TIANDAO_FONT, then
    // the default. Each failure is logged, and an empty result means none opened.
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
        if (CanOpen(path)) return path;
        Log::Write("Cannot open font " + path + ": " + TTF_GetError());
    }
    return {};
}

void GlyphAtlas::ReleaseFontData() {
    if (!fontData_) return;
#if defined(__unix__) || defined(__APPLE__)
    // Memory goes back the way it came: a mapping through munmap, a buffer from SDL_LoadFile
    // through SDL_free.
    if (fontMapped_) {
        ::munmap(fontData_, fontSize_);
    } else {
        SDL_free(fontData_);
    }
#else
    SDL_free(fontData_);
#endif
    fontData_ = nullptr;
    fontSize_ = 0;
    fontMapped_ = false;
}

bool GlyphAtlas::Open(const std::string& fontPath) {
    // Every size opens from the font in memory, so loading glyphs costs no file seeks. Mapping the file keeps
    // only the parts in use resident (a CJK font is several megabytes); where it cannot be mapped, read it whole.
    ReleaseFontData();
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(fontPath.c_str(), O_RDONLY);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            fontData_ = mapped;
            fontSize_ = static_cast<std::size_t>(info.st_size);
            fontMapped_ = true;
        }
    }
    // A mapping outlives its descriptor, so the file can be closed at once.
    if (fd >= 0) ::close(fd);
#endif
    if (!fontData_) fontData_ = SDL_LoadFile(fontPath.c_str(), &fontSize_);
    // Opening one size shows whether the data is a font at all; that size then stays cached.
    return FontFor(28) != nullptr;
}

TTF_Font* GlyphAtlas::FontFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    // SDL_RWFromConstMem reads fontData_ in place without copying it, and the 1 makes the font
    // close that reader together with itself.
    TTF_Font* font = fontData_ ? TTF_OpenFontRW(SDL_RWFromConstMem(fontData_, static_cast<int>(fontSize_)), 1, pixelSize)
                               : nullptr;
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = font;  // a failure is remembered too, so it is not retried every frame
    return font;
}

int GlyphAtlas::LineSkip(int pixelSize) {
    TTF_Font* font = FontFor(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const GlyphAtlas::Metrics& GlyphAtlas::MetricsOf(char32_t codepoint, int pixelSize) {
    const std::uint64_t key = MetricsKey(codepoint, pixelSize);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    Metrics m;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* font = FontFor(pixelSize);
    if (font && TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        m.advance = advance;
        // Only an overhang to the left is kept: minX = -2 gives -2, minX = 3 gives 0. Layout
        // shifts the glyph's quad by it.
        m.offsetX = std::min(0, minX);
    } else {
        // A glyph without metrics still moves the pen by half its size, so the characters around
        // it do not pile up.
        m.advance = pixelSize / 2;
    }
    return metrics_.emplace(key, m).first->second;
}

int GlyphAtlas::RasterSize(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (scale_ == 1) return pixelSize;
    // Size 28 at scale 1.5 is drawn at 42; the result is held to the same limits as the layout
    // sizes.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(pixelSize) * scale_)), kMinPixelSize, kMaxPixelSize);
}

bool GlyphAtlas::SetScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales. After a
    // true result, meshes laid out earlier name pages that are gone and need a new Layout.
    if (!(scale > 0) || scale == scale_) return false;
    scale_ = scale;
    // Glyphs at the old sizes are of no more use: their pages start again empty.
    for (auto& page : pages_) SDL_DestroyTexture(page.texture);
    pages_.clear();
    glyphs_.clear();
    return true;
}

SDL_Texture* GlyphAtlas::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].texture : nullptr;
}

const std::uint32_t* GlyphAtlas::PagePixels(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    const std::vector<std::uint32_t>& pixels = pages_[static_cast<std::size_t>(index)].pixels;
    return pixels.empty() ? nullptr : pixels.data();
}

bool GlyphAtlas::AddPage() {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!texture) {
        Log::Write(std::string("Cannot create the glyph atlas: ") + SDL_GetError());
        return false;
    }
    // A static texture starts with undefined pixels on some renderers: clear it once.
    std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    PageState page;
    page.texture = texture;
    // The zeroed buffer that cleared the texture becomes its copy in memory, so both start out
    // equal.
    if (keepPixels_) page.pixels = std::move(clear);
    pages_.push_back(std::move(page));
    return true;
}

// Finds the glyph on this page or draws it there, filling the page in shelves from left to right
// and top to bottom. Null means only that the page is full, and nothing is cached then. A glyph
// that cannot be rendered is cached with zero size, so it is not tried again.
const GlyphAtlas::Glyph* GlyphAtlas::GlyphOn(int page, char32_t codepoint, int pixelSize) {
    const std::uint64_t key = GlyphKey(page, codepoint, pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;

    Glyph glyph;
    TTF_Font* font = FontFor(pixelSize);
    // Rendered in white, so that the vertex colour alone decides the colour and one picture serves
    // them all.
    SDL_Surface* rendered = font ? TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (rendered) {
        SDL_Surface* surface = rendered;
        if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
            surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
        }
        if (surface && surface->w > 0 && surface->h > 0) {
            PageState& p = pages_[static_cast<std::size_t>(page)];
            // A larger picture is cut to the page less a one-pixel border on each side.
            const int w = std::min(surface->w, kPageSize - 2);
            const int h = std::min(surface->h, kPageSize - 2);
            if (p.penX + w + 1 > kPageSize) {  // next shelf
                p.penX = 1;
                // A shelf is as tall as its tallest glyph, plus one free row: from penY 1 with a
                // shelf of 20, the next starts at 22.
                p.penY += p.shelf + 1;
                p.shelf = 0;
            }
            if (p.penY + h + 1 > kPageSize) {
                SDL_FreeSurface(surface);
                return nullptr;  // the page is full
            }
            SDL_Rect area{p.penX, p.penY, w, h};
            SDL_UpdateTexture(p.texture, &area, surface->pixels, surface->pitch);
            for (int row = 0; row < h && !p.pixels.empty(); ++row)
                std::memcpy(p.pixels.data() + static_cast<std::size_t>(p.penY + row) * kPageSize + static_cast<std::size_t>(p.penX),
                            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                            static_cast<std::size_t>(w) * 4);
            glyph = {p.penX, p.penY, w, h};
            // The free column between neighbours keeps linear filtering from picking up the next
            // glyph's edge.
            p.penX += w + 1;
            p.shelf = std::max(p.shelf, h);
            ++rasterised_;
        }
        if (surface) SDL_FreeSurface(surface);
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Layout(std::string_view text, int pixelSize, Color base, float width, TextAlign align,
                        GlyphMesh& mesh) {
    mesh.vertices.clear();
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    TTF_Font* font = FontFor(pixelSize);
    if (!font) return;

    // Where each character goes, by line.
    struct Item {
        char32_t codepoint;
        Color color;
        float x;
        int line;
    };
    std::vector<Item> items;
    // One width per line, the last being the line now filled, so there is at least one line even
    // for empty text.
    std::vector<float> lineWidths{0};
    float pen = 0;
    auto newLine = [&] {
        lineWidths.push_back(0);
        pen = 0;
    };
    for (const TextRun& run : ParseRichText(text, base)) {
        if (run.lineBreak) {
            newLine();
            continue;
        }
        utf8::ForEach(run.text, [&](char32_t cp) {
            if (cp == '\r') return;
            if (cp == '\t') cp = ' ';
            const float advance = static_cast<float>(MetricsOf(cp, pixelSize).advance);
            // In a box 100 wide, a character of 14 at pen 90 would end at 104 and so wraps. The
            // pen > 0 test lets a character wider than the box stand on a line of its own instead
            // of leaving an empty line before it.
            if (width > 0 && pen > 0 && pen + advance > width) {
                newLine();
                if (IsBlank(cp)) return;  // a wrapped line does not start with a space
            }
            items.push_back({cp, run.color, pen, static_cast<int>(lineWidths.size()) - 1});
            pen += advance;
            lineWidths.back() = pen;
        });
    }

    // Without a width nothing wraps, and the widest line becomes the box that the others are
    // aligned in.
    const float box = width > 0 ? width : *std::max_element(lineWidths.begin(), lineWidths.end());
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const float height = lineSkip * static_cast<float>(lineWidths.size() - 1) + static_cast<float>(TTF_FontHeight(font));
    // The text is centred on the origin: three lines with a skip of 30 and a font height of 28 are
    // 88 tall and start at -44.
    const float top = -height / 2;
    auto lineStart = [&](int line) {
        const float w = lineWidths[static_cast<std::size_t>(line)];
        switch (align) {
        case TextAlign::Left: return -box / 2;
        case TextAlign::Right: return box / 2 - w;
        case TextAlign::Center: break;
        }
        return -w / 2;
    };

    // Glyphs are drawn from pictures rasterised at the size they are shown at; their quads keep to the layout's
    // pen positions and baselines, and span their pictures' pixels exactly once shown.
    const int raster = RasterSize(pixelSize);
    TTF_Font* rasterFont = raster == pixelSize ? font : FontFor(raster);
    const int glyphSize = rasterFont ? raster : pixelSize;
    if (!rasterFont) rasterFont = font;
    // Converts picture pixels to layout units: at scale 1.5, a picture 42 wide spans 28. When the
    // scaled font does not open, the layout-size font is used with a factor of 1.
    const float perPixel = glyphSize == pixelSize ? 1.0f : 1.0f / scale_;
    // Pictures start at their own font's ascent, so the difference of the two ascents puts both
    // baselines on the same line.
    const float baseline = static_cast<float>(TTF_FontAscent(font)) - static_cast<float>(TTF_FontAscent(rasterFont)) * perPixel;

    if (pages_.empty() && !AddPage()) return;
    // Every glyph of the mesh must be on one page: when the last page fills up, start again on a new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int page = PageCount() - 1;
        bool full = false;
        mesh.vertices.clear();
        mesh.vertices.reserve(items.size() * 6);
        for (const Item& item : items) {
            // Blanks need no quad; the pen moved past them when the items were placed.
            if (IsBlank(item.codepoint)) continue;
            const Glyph* g = GlyphOn(page, item.codepoint, glyphSize);
            if (!g) {
                full = true;
                break;
            }
            if (g->w == 0) continue;
            const float x0 = lineStart(item.line) + item.x + static_cast<float>(MetricsOf(item.codepoint, glyphSize).offsetX) * perPixel;
            const float y0 = top + lineSkip * static_cast<float>(item.line) + baseline;
            const float x1 = x0 + static_cast<float>(g->w) * perPixel;
            const float y1 = y0 + static_cast<float>(g->h) * perPixel;
            constexpr float inv = 1.0f / kPageSize;
            const float u0 = static_cast<float>(g->x) * inv, v0 = static_cast<float>(g->y) * inv;
            const float u1 = static_cast<float>(g->x + g->w) * inv, v1 = static_cast<float>(g->y + g->h) * inv;
            const GlyphVertex tl{{x0, y0}, {u0, v0}, item.color}, tr{{x1, y0}, {u1, v0}, item.color};
            const GlyphVertex br{{x1, y1}, {u1, v1}, item.color}, bl{{x0, y1}, {u0, v1}, item.color};
            // Two triangles, six vertices to a glyph; CanvasCopies::CopyQuads likewise takes its
            // vertices in sixes.
            mesh.vertices.insert(mesh.vertices.end(), {tl, tr, br, br, bl, tl});
        }
        mesh.atlasPage = page;
        if (!full) return;
        // The second attempt starts the mesh over on the new page, drawing there even the glyphs
        // an older page already holds, since a mesh names a single page.
        if (attempt == 0 && !AddPage()) break;
    }
    // Even a fresh page could not hold this text: keep what fitted.
}

}  // namespace td
