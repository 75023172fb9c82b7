#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL_render.h>

#include "engine/Picture.h"
#include "frontend/PaintGeometry.h"

namespace td {

// Pictures drawn once per size into textures of their own, kept while they are used, within a budget of bytes.
class PictureCache {
public:
    // How a picture is copied from the cache (when `cached`): the texture's size and where it lands.
    struct CopyPlan {
        bool cached = false;
        // The size drawn: the node's own, to a quarter of a unit, so that every node of that size shares one
        // picture that does not depend on which of them was drawn first.
        Vec2 size;
        float scale = 1;            // texture pixels per local unit
        int width = 0, height = 0;  // pixels, margins included
        SDL_FRect destination{};
        int flip = 0;
        // Drawn at the very pixel size and turn it is shown at, and copied without resampling: a picture that a
        // pulse scales or that stands turned costs a plain copy of a picture prepared once for each size it takes.
        bool prepared = false;
        float rotation = 0;  // degrees, drawn into the picture (prepared only)
    };
    struct Key {
        Shape shape;
        std::uint32_t fill, accent;
        std::string glyph;
        int quarterWidth, quarterHeight;  // the size it is drawn for, in quarters of a local unit
        float scale;                      // pixels per local unit
        float rotation;                   // drawn into a prepared picture
        bool dimmed;
        // Written out (not a defaulted <=>): some standard libraries cannot default it over a std::string.
        friend bool operator<(const Key& x, const Key& y) {
            return std::tie(x.shape, x.fill, x.accent, x.glyph, x.quarterWidth, x.quarterHeight, x.scale, x.rotation, x.dimmed) <
                   std::tie(y.shape, y.fill, y.accent, y.glyph, y.quarterWidth, y.quarterHeight, y.scale, y.rotation, y.dimmed);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels, margins included
        SDL_Rect core{};            // opaque pixels, copied without blending (software renderers only)
        std::uint64_t lastUsed = 0;
    };

    PictureCache() = default;
    ~PictureCache() { Clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // How a picture placed so is drawn from the cache, if it is.
    static CopyPlan Plan(const Picture& picture, const Placement& at);
    static Key KeyFor(const Picture& picture, const CopyPlan& plan, bool dimmed);

    // The entry of `key`, marked as used in `frame`; null when there is none.
    const Entry* Find(const Key& key, std::uint64_t frame);
    // Keeps `entry` (its texture is the cache's from now on), used in `frame`; then, while over the budget, lets go
    // of the pictures used longest ago, never one used in `frame`.
    const Entry* Add(Key key, const Entry& entry, std::uint64_t frame);
    // Lets go of every picture (their textures were lost, or to free memory).
    void Clear();
    std::size_t Bytes() const { return bytes_; }

    // The cache stays under this many bytes, unless one frame needs more (pictures at one pixel a layout unit)...
    static constexpr std::size_t kBudget = 16u << 20;
    // ...or under this many, for pictures drawn at another scale.
    void SetBudget(std::size_t bytes) { budget_ = bytes; }

private:
    void Evict(std::uint64_t frame);

    std::map<Key, Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t budget_ = kBudget;
};

}  // namespace td
