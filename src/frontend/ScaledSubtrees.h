#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "engine/Geometry.h"
#include "frontend/DamageBoxes.h"
#include "frontend/LateGlyphs.h"
#include "frontend/ScaledCopy.h"

namespace td {

class Node;
class Renderer;

// A subtree marked scalesWhole (a pop-up panel bouncing open) is drawn, while its scale changes, from one picture
// of it at full size, scaled as a whole: its pieces are drawn once, at the size they are cached at, instead of again
// at every size the bounce passes through, and a software renderer resamples one picture instead of each piece.
// The picture is drawn by SDL, read back once and kept as our own pixels, which our own loop stretches and blends
// (SDL's scaled blend makes two scratch pictures of the copy's size every time). Once the subtree holds still it is
// drawn directly again, exactly. Only with layers (software).
class ScaledSubtrees {
public:
    explicit ScaledSubtrees(Renderer& renderer) : r_(renderer) {}
    ~ScaledSubtrees() { Free(); }
    ScaledSubtrees(const ScaledSubtrees&) = delete;
    ScaledSubtrees& operator=(const ScaledSubtrees&) = delete;

    // After the layers and pans are chosen: the subtrees drawn from their pictures in this frame (their pictures
    // drawn first where missing or out of date), and the damage where pictures were shown and are shown now.
    void Choose();
    // A frame that copies a picture has scaled it anew, so the copy is drawn whole: where each copy lands.
    void AddWhole(std::vector<PixelBox>& whole) const;
    // Whether a copy of a picture lands in `box` in this frame.
    bool Reaches(const PixelBox& box) const;
    // When item `i` starts a subtree drawn from its picture in this frame, copies the picture into the region being
    // drawn and returns the index past the items it stands for; otherwise returns `i`.
    std::size_t DrawFrom(std::size_t i);
    // Lets go of every picture.
    void Free();
    // How many subtrees the last Draw drew from their pictures.
    int Used() const { return static_cast<int>(uses_.size()); }
    // How many glyph quads of labels were blended into pictures by us.
    std::uint64_t GlyphsBlended() const { return lateGlyphs_.Blended(); }

    // A subtree is drawn so only with at least this many items before its first effect.
    static constexpr std::size_t kMinItems = 4;
    // The pictures kept stay under this many bytes at a scale of 1 (more above), the ones used now aside.
    static constexpr std::size_t kBudget = 16u << 20;

private:
    struct Kept {
        std::vector<std::uint32_t> pixels;  // colours multiplied by their opacity
        int width = 0, height = 0;
        Vec2 corner;      // its top-left pixel at full size, relative to the subtree's centre
        std::vector<unsigned char> look;  // what its items draw at full size
        std::vector<float> places;        // and where, relative to the centre: places and clips
        Vec3 lastScale{1, 1, 1};
        std::uint64_t seen = 0;
    };
    struct Use {
        std::size_t first, end;  // the items it stands for
        const Kept* picture;
        Rect shown;  // where the scaled copy lands, whole pixels
    };

    // An item of the renderer as a frame at full size draws it.
    template <class Item>
    static Item Unscaled(const Item& item, Vec2 center, Vec2 scale, float viewScale, const Rect& view);
    // What items [first, end) draw at full size into look_, and where (relative to the subtree's centre) into places_.
    void Look(std::size_t first, std::size_t end, Vec2 center, Vec2 scale);
    bool Build(std::size_t first, std::size_t end, Vec2 center, Vec2 scale, Kept& picture);
    // Where a copy of the picture lands, in whole pixels, with the subtree's centre and scale.
    static Rect Landing(const Kept& picture, Vec2 center, Vec2 scale);
    static std::size_t Bytes(const Kept& picture);
    // Blends the picture scaled onto the layout picture where it lands.
    void Blend(const Kept& picture, const Rect& to);
    void Release(Kept& picture);
    void Evict();

    Renderer& r_;
    std::unordered_map<const Node*, Kept> pictures_;
    std::size_t bytes_ = 0;
    std::vector<Use> uses_;
    std::vector<Rect> shownLast_, shownNow_;
    std::vector<unsigned char> look_;    // scratch
    std::vector<float> places_;          // scratch
    std::vector<std::uint32_t> pixels_;  // scratch of Blend into a texture
    ScaledCopy copy_;
    LateGlyphs lateGlyphs_;
    std::vector<char> late_;  // scratch of Build
    std::uint64_t frame_ = 0;
};

}  // namespace td
