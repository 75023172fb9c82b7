#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL_render.h>

#include "engine/Effect.h"
#include "engine/Picture.h"
#include "engine/Text.h"

namespace td {

class GlyphAtlas;

// Where a node is drawn: its centre in layout pixels, its size before scale, its world scale and its rotation
// (degrees clockwise, around the centre).
struct Placement {
    Vec2 center;
    Vec2 size;
    Vec2 scale{1, 1};
    float rotation = 0;
};

// How a node's colours are changed on the way out: multiplied by a tint, and greyed when dimmed.
struct Shade {
    Color tint{255, 255, 255, 255};
    bool dimmed = false;
};

// Draws every procedural picture, the glyph meshes of texts, and the stand-ins for particle effects,
// all as coloured triangles (soft gradients come from the vertex colours). A picture is drawn once per size into a
// texture of its own and copied from there each frame (tinted and turned by the copy), which keeps even a software
// renderer quick; effects and texts are drawn fresh every frame.
class PicturePainter {
public:
    PicturePainter(SDL_Renderer* renderer, GlyphAtlas& atlas);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    void Paint(const Picture& picture, const Placement& at, const Shade& shade);
    // A text's mesh (positions relative to the node's centre), with a soft drop shadow.
    void PaintText(const GlyphMesh& mesh, int fontSize, const Placement& at, const Shade& shade);
    // An effect while it plays.
    void PaintEffect(const Effect& effect, const Placement& at, const Shade& shade);

    // Marks the start of a frame: pictures not drawn for a while may leave the cache.
    void BeginFrame() { ++frame_; }
    // Forgets every cached picture (their textures were lost, or to free memory).
    void ClearCache();
    std::size_t CachedBytes() const { return cachedBytes_; }

    // True when the picture is copied from the cache at another size than it was drawn at there: such a copy
    // looks a little different (less than a pixel) wherever a clip cuts it.
    static bool ResamplesUnderClip(const Picture& picture, const Placement& at);

    // How far (local units) a picture may draw beyond its rectangle: shadows below panels and buttons, soft edges.
    static float Overhang(Shape shape);

    // The cache stays under this many bytes, unless one frame needs more.
    static constexpr std::size_t kCacheBudget = 16u << 20;

private:
    struct CacheKey {
        Shape shape;
        std::uint32_t fill, accent;
        std::string glyph;
        int quarterWidth, quarterHeight;  // the size it is drawn for, in quarters of a local unit
        float scale;                      // pixels per local unit
        bool dimmed;
        // Written out (not a defaulted <=>): some standard libraries cannot default it over a std::string.
        friend bool operator<(const CacheKey& x, const CacheKey& y) {
            return std::tie(x.shape, x.fill, x.accent, x.glyph, x.quarterWidth, x.quarterHeight, x.scale, x.dimmed) <
                   std::tie(y.shape, y.fill, y.accent, y.glyph, y.quarterWidth, y.quarterHeight, y.scale, y.dimmed);
        }
    };
    // How Paint copies a picture from the cache (when `cached`): the texture's size and where it lands.
    struct CopyPlan {
        bool cached = false;
        // The size drawn: the node's own, to a quarter of a unit, so that every node of that size shares one
        // picture that does not depend on which of them was drawn first.
        Vec2 size;
        float scale = 1;            // texture pixels per local unit
        int width = 0, height = 0;  // pixels, margins included
        SDL_FRect destination{};
        int flip = 0;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels, margins included
        SDL_Rect core{};            // opaque pixels, copied without blending (software renderers only)
        std::uint64_t lastUsed = 0;
    };

    // Draws a picture straight into the current target.
    void DrawShape(const Picture& picture, const Placement& at, const Shade& shade);
    static CopyPlan Plan(const Picture& picture, const Placement& at);
    const Cached* CacheFor(const Picture& picture, const CopyPlan& plan, bool dimmed);
    void Evict();
    void PaintGlyph(const std::string& glyph, const Picture& picture, const Placement& at, const Shade& shade);
    void Flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    GlyphAtlas& atlas_;
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    // The centred glyph of pictures, laid out once per text and size.
    std::map<std::pair<std::string, int>, GlyphMesh> glyphMeshes_;
    std::map<CacheKey, Cached> cache_;
    std::size_t cachedBytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace td
