#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL_render.h>

#include "engine/Effect.h"
#include "engine/Picture.h"
#include "engine/Text.h"
#include "frontend/PaintGeometry.h"
#include "frontend/PictureCache.h"

namespace td {

class GlyphAtlas;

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

    // Copies cached pictures, unscaled, where SDL would, when it can do so more quickly; false leaves the copy to SDL.
    class Copier {
    public:
        virtual ~Copier() = default;
        // `entry`'s whole picture with its top-left corner at (x, y), within the renderer's clip, modulated by `tint`
        // (ARGB8888) as SDL modulates a copy by a texture's colour and alpha mods.
        virtual bool Copy(const PictureCache::Key& key, const PictureCache::Entry& entry, int x, int y, std::uint32_t tint) = 0;
        // Glyph quads (six vertices each, as PaintText makes them, one colour each) from a glyph page of `side` x
        // `side` pixels, `texels`.
        virtual bool CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) = 0;
    };
    // Null: SDL copies every picture.
    void SetCopier(Copier* copier) { copier_ = copier; }
    static constexpr std::uint32_t kUntinted = 0xffffffffu;
    // Copies a picture that is cached at the size it is placed at, untinted, as its pixels are, opacity included,
    // without blending: onto a clear picture, the first piece comes out just as a blended copy of it would show.
    // False (nothing drawn) when the picture is not such a copy.
    bool CopyUnblended(const Picture& picture, const Placement& at, bool dimmed);
    // A text's mesh (positions relative to the node's centre), with a soft drop shadow.
    void PaintText(const GlyphMesh& mesh, int fontSize, const Placement& at, const Shade& shade);
    // An effect while it plays.
    void PaintEffect(const Effect& effect, const Placement& at, const Shade& shade);

    // Marks the start of a frame: pictures not drawn for a while may leave the cache.
    void BeginFrame() { ++frame_; }
    // Forgets every cached picture (their textures were lost, or to free memory).
    void ClearCache();
    std::size_t CachedBytes() const { return cache_.Bytes(); }
    void SetCacheBudget(std::size_t bytes) { cache_.SetBudget(bytes); }

    // True when the picture is copied from the cache at another size than it was drawn at there: such a copy
    // looks a little different (less than a pixel) wherever a clip cuts it.
    static bool ResamplesUnderClip(const Picture& picture, const Placement& at);

    // How far (local units) a picture may draw beyond its rectangle: shadows below panels and buttons, soft edges.
    static float Overhang(Shape shape);

    // The cache stays under this many bytes, unless one frame needs more.
    static constexpr std::size_t kCacheBudget = PictureCache::kBudget;

private:
    using CopyPlan = PictureCache::CopyPlan;

    // Draws a picture straight into the current target.
    void DrawShape(const Picture& picture, const Placement& at, const Shade& shade);
    const PictureCache::Entry* CacheFor(const PictureCache::Key& key, const Picture& picture, const CopyPlan& plan, bool dimmed);
    // Copies a cached picture whole and unscaled at (x, y), its core (if any) without blending.
    void CopyWhole(const PictureCache::Key& key, const PictureCache::Entry& cached, const Shade& shade, int x, int y);
    void PaintGlyph(const std::string& glyph, const Picture& picture, const Placement& at, const Shade& shade);
    void Flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    GlyphAtlas& atlas_;
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    // The centred glyph of pictures, laid out once per text and size.
    std::map<std::pair<std::string, int>, GlyphMesh> glyphMeshes_;
    PictureCache cache_;
    std::uint64_t frame_ = 0;
    Copier* copier_ = nullptr;
};

}  // namespace td
