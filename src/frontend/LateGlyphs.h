#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "frontend/GlyphQuad.h"
#include "frontend/PicturePainter.h"

namespace td {

// Glyphs of labels drawn into a picture that is read back afterwards (a bouncing panel's): rather than SDL's
// geometry drawing each glyph quad into the picture, the quads are taken here while Take holds and blended by
// our own loop into the pixels read back. Only labels that nothing drawn after them covers may be taken, so the order
// of drawing is kept. A quad is taken only when it lands on whole pixels, one texel to a pixel, in one colour; a text
// with any other quad is left to SDL whole. Pictures are always left to SDL.
class LateGlyphs final : public PicturePainter::Copier {
public:
    // Takes the quads of the texts drawn next through `renderer` (within its clip); null leaves them to SDL.
    void Take(SDL_Renderer* renderer) { renderer_ = renderer; }
    bool Copy(const PictureCache::Key&, const PictureCache::Entry&, int, int, std::uint32_t) override { return false; }
    bool CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) override;
    // Blends the quads taken into `pixels` (`w` x `h`, colours times opacity, its top-left at (x, y) in the
    // coordinates the quads were drawn in), as SDL blends onto a picture of that kind, and forgets them.
    void BlendInto(std::uint32_t* pixels, int w, int h, int x, int y);
    std::size_t Taken() const { return quads_.size(); }
    // How many quads BlendInto has blended so far.
    std::uint64_t Blended() const { return blended_; }
    void Clear() { quads_.clear(); }

    // Where a glyph quad's six vertices (as PicturePainter::PaintText makes them) copy from in a page of `side` x
    // `side` texels and to, as SDL's software renderer copies it through a view whose corner is at (viewX, viewY),
    // and its colour (ARGB8888), when it is such a plain copy.
    struct Quad : GlyphQuad {
        SDL_Rect clip;
        const std::uint32_t* texels = nullptr;
        int side = 0;
    };
    // One texel `t` (its colours as they are), modulated by `tint`, blended onto `d` (colours times opacity).
    static std::uint32_t BlendTexel(std::uint32_t d, std::uint32_t t, std::uint32_t tint);

private:
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t blended_ = 0;
    std::vector<Quad> quads_;
};

}  // namespace td
