#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <SDL_render.h>
#include <SDL_surface.h>

#include "frontend/GlyphQuad.h"
#include "frontend/PicturePainter.h"
#include "frontend/PictureCache.h"
#include "frontend/TileRuns.h"

namespace td {

// A software renderer copies a cached picture onto its picture pixel by pixel, blending each one several times
// slower than our own blend. A picture that is copied, unscaled, into the renderer's own picture (the
// canvas) in more than one frame (a pulsing halo, a button drawn again over a moving sky) is read back once and kept
// here as tile runs of its pixels, and from then on blended in by us: the very pixels SDL's copy gives.
// Copies into any other target (a texture being drawn) are left to SDL. Glyphs of labels are blended by us alike, from
// the pixels their atlas keeps.
class CanvasCopies : public PicturePainter::Copier {
public:
    // `canvas`: the picture the renderer draws into when its target is its default one.
    CanvasCopies(SDL_Renderer* renderer, SDL_Surface* canvas, std::size_t budget = kBudget);
    CanvasCopies(const CanvasCopies&) = delete;
    CanvasCopies& operator=(const CanvasCopies&) = delete;

    bool Copy(const PictureCache::Key& key, const PictureCache::Entry& entry, int x, int y, std::uint32_t tint) override;
    // Glyph quads are blended by us when each lands on whole pixels, one texel to a pixel, in one colour, as SDL
    // would copy it then (a copy of its part of the page modulated by that colour); otherwise all are left to SDL.
    bool CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) override;
    // Marks the start of a frame: pictures not copied for a while are let go.
    void BeginFrame();
    void Clear();
    std::size_t Bytes() const { return bytes_; }
    // How many pictures are kept, and how many copies the last frames blended (since the last Clear).
    std::size_t Kept() const;
    std::uint64_t Blended() const { return blended_; }
    // How many glyph quads our blend copied (since the last Clear).
    std::uint64_t GlyphsBlended() const { return glyphsBlended_; }

    // The kept pixels stay under this many bytes.
    static constexpr std::size_t kBudget = 4u << 20;
    // A picture not copied for this many frames is let go.
    static constexpr std::uint64_t kUnusedFrames = 120;
    // A picture of more pixels than this is kept only once it was copied in more frames than this: the whole screen
    // is drawn again frame after frame while its layers form, and its large glows then go into those.
    static constexpr int kLargePixels = 128 * 128;
    static constexpr int kLargeFrames = 40;

private:
    struct KeptPicture {
        SDL_Texture* texture = nullptr;  // what it was read from
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        int framesUsed = 0;
        bool ready = false;  // its pixels are kept, prepared, in `tiles`
        TileRuns tiles;
        std::vector<std::uint32_t> raw;  // its pixels as they are, once it was copied tinted
    };
    static std::size_t BytesOf(const KeptPicture& kept);
    // The renderer's clip rectangle, or the whole canvas.
    SDL_Rect Clip() const;
    // Blends `to.w` x `to.h` pixels from `src` (rows `stride` pixels apart) at `to`, tinted, within `clip`.
    void BlendTinted(const std::uint32_t* src, int stride, const SDL_Rect& to, const SDL_Rect& clip, std::uint32_t tint);
    // Whether the renderer now draws into the canvas, unmoved: its default target, its whole view.
    bool DrawsIntoCanvas() const;
    // Reads its pixels, into `raw` or into prepared tile runs.
    bool ReadBack(KeptPicture& kept, bool raw);
    // Where a glyph quad's six vertices copy from and to, when it is such a plain copy.

    SDL_Renderer* renderer_;
    SDL_Surface* canvas_;
    std::size_t budget_;
    std::map<PictureCache::Key, KeptPicture> pictures_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t blended_ = 0;
    std::uint64_t glyphsBlended_ = 0;
    std::vector<std::uint32_t> pixels_;  // scratch of ReadBack
    std::vector<GlyphQuad> quads_;       // scratch of CopyQuads
};

}  // namespace td
