#include "frontend/ScaledSubtrees.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "frontend/Renderer.h"

namespace td {
namespace {

// Where a coordinate of the subtree lies at full size, given where it lies scaled by `s` around `c`. Kept to a
// 64th of a pixel, so the noise of dividing does not move a copy that lands on whole pixels by one.
float AtFullSize(float v, float c, float s) { return c + std::round((v - c) / s * 64) / 64; }

Rect AtFullSize(const Rect& r, Vec2 c, Vec2 s) {
    const float x0 = AtFullSize(r.x, c.x, s.x), y0 = AtFullSize(r.y, c.y, s.y);
    return {x0, y0, AtFullSize(r.x + r.w, c.x, s.x) - x0, AtFullSize(r.y + r.h, c.y, s.y) - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A clip at full size, within the view at full size. The view's own clip, which does not scale with the subtree,
// stays the view: at any scale, the picture holds what the subtree shows at full size.
Rect FullClip(const Rect& clip, Vec2 c, Vec2 s, const Rect& view) {
    return Same(clip, view) ? view : Intersect(AtFullSize(clip, c, s), view);
}

template <class T>
void Append(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

void AppendRelative(std::vector<float>& out, const Rect& r, Vec2 c) {
    out.insert(out.end(), {r.x - c.x, r.y - c.y, r.w, r.h});
}

// Places at full size come out a little different at each scale (a division, and lists that keep their rows on
// whole pixels as they are shown): a picture holds while they stay within half a pixel of where it drew them.
constexpr float kSlack = 0.5f;

bool Near(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > kSlack) return false;
    return true;
}

}  // namespace

// An item as a frame at full size draws it: the subtree's scale `s` around its centre `c` taken out.
template <class Item>
Item ScaledSubtrees::Unscaled(const Item& item, Vec2 c, Vec2 s, float viewScale, const Rect& view) {
    Item full = item;
    full.at.center = {AtFullSize(item.at.center.x, c.x, s.x), AtFullSize(item.at.center.y, c.y, s.y)};
    full.at.scale = {item.at.scale.x / s.x, item.at.scale.y / s.y};
    // Most pieces are at the view's own scale at full size: exactly so, to be drawn from their cached pictures.
    for (float* v : {&full.at.scale.x, &full.at.scale.y})
        if (std::fabs(*v - viewScale) < viewScale * 1e-4f) *v = viewScale;
    full.clip = FullClip(item.clip, c, s, view);
    full.imageClip = FullClip(item.imageClip, c, s, view);
    // What it may cover, from where it may reach unclipped (two pixels more: a small picture is prepared at the
    // pixels it is shown at, and its reach with it).
    const Rect reach = AtFullSize(item.reach, c, s);
    full.bounds = Intersect({reach.x - 2, reach.y - 2, reach.w + 4, reach.h + 4}, full.clip);
    return full;
}

void ScaledSubtrees::Choose() {
    ++frame_;
    uses_.clear();
    shownNow_.clear();
    for (const Renderer::Span& s : r_.spans_) {
        if (!r_.layersEnabled_) break;
        const Node& node = *s.node;
        if (!node.scalesWhole || s.first == s.end) continue;
        if (!uses_.empty() && s.first < uses_.back().end) continue;  // inside one drawn from its picture
        auto [it, fresh] = pictures_.try_emplace(&node);
        Kept& p = it->second;
        // Just shown, or scaled anew since the last frame.
        const bool justShown = fresh || p.seen + 1 != frame_;
        const bool changing = justShown || p.lastScale.x != node.scale.x || p.lastScale.y != node.scale.y;
        p.seen = frame_;
        p.lastScale = node.scale;
        const Vec2 scale{node.scale.x, node.scale.y};
        // Only while its scale changes: at full size, or holding still, it is drawn directly, exactly.
        if (!changing || scale.x <= 0 || scale.y <= 0 || (scale.x == 1 && scale.y == 1)) continue;
        // Its own picture first, under nothing but the view's clip; its items up to the first effect (those change
        // every frame) go into the picture.
        const auto& head = r_.items_[s.first];
        if (head.node != &node || !Same(head.clip, r_.layoutRect_)) continue;
        std::size_t end = s.first;
        while (end < s.end && !r_.items_[end].effect) ++end;
        if (end - s.first < kMinItems) continue;
        const auto overlaps = [&](const auto& use) { return use.first < end && s.first < use.end; };
        if (std::any_of(r_.layerUses_.begin(), r_.layerUses_.end(), overlaps) ||
            std::any_of(r_.panUses_.begin(), r_.panUses_.end(), overlaps))
            continue;

        Look(s.first, end, s.center, scale);
        // A picture kept from an earlier showing serves at once; a new one is drawn at once too, in the first frame of
        // a showing: its pieces are then painted only at full size, where they come to rest, not also at the first
        // frame's scale.
        const bool current = !p.pixels.empty() && look_ == p.look && Near(places_, p.places);
        if (!current && !Build(s.first, end, s.center, scale, p)) continue;
        const Rect shown = Landing(p, s.center, scale);
        uses_.push_back({s.first, end, &p, shown});
        shownNow_.push_back(shown);
    }
    // Where a copy was shown and is shown now is drawn again; once the subtree holds still, it is drawn directly.
    for (const Rect& r : shownLast_) r_.AddDamage(r);
    for (const Rect& r : shownNow_) r_.AddDamage(r);
    shownLast_.swap(shownNow_);
    Evict();
}

Rect ScaledSubtrees::Landing(const Kept& p, Vec2 c, Vec2 s) {
    const float x0 = std::round(c.x + p.corner.x * s.x), y0 = std::round(c.y + p.corner.y * s.y);
    const float x1 = std::round(c.x + (p.corner.x + static_cast<float>(p.width)) * s.x);
    const float y1 = std::round(c.y + (p.corner.y + static_cast<float>(p.height)) * s.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ScaledSubtrees::Look(std::size_t first, std::size_t end, Vec2 c, Vec2 s) {
    look_.clear();
    places_.clear();
    for (std::size_t i = first; i < end; ++i) {
        const auto item = Unscaled(r_.items_[i], c, s, r_.scale_, r_.layoutRect_);
        places_.insert(places_.end(), {item.at.center.x - c.x, item.at.center.y - c.y});
        AppendRelative(places_, item.clip, c);
        Append(look_, item.at.size);
        Append(look_, item.at.scale);
        Append(look_, item.at.rotation);
        Append(look_, item.dimmed);
        if (item.image) {
            const td::Picture& picture = item.image->picture;
            Append(look_, picture.shape);
            Append(look_, picture.fill);
            Append(look_, picture.accent);
            look_.insert(look_.end(), picture.glyph.begin(), picture.glyph.end());
            Append(look_, item.image->tint);
            AppendRelative(places_, item.imageClip, c);
        }
        if (item.text) {
            Append(look_, item.text->FontSize());
            Append(look_, item.text->mesh.atlasPage);
            const auto* v = reinterpret_cast<const unsigned char*>(item.text->mesh.vertices.data());
            look_.insert(look_.end(), v, v + item.text->mesh.vertices.size() * sizeof(GlyphVertex));
        }
    }
}

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Which items are labels that nothing drawn after them covers: their glyphs may be blended in last.
template <class Item>
void LateLabels(const std::vector<Item>& items, std::vector<char>& late) {
    late.assign(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!item.text || item.image || item.effect) continue;
        const auto covers = [&](const Item& after) { return Overlap(after.bounds, item.bounds); };
        late[i] = std::none_of(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end(), covers);
    }
}

}  // namespace

bool ScaledSubtrees::Build(std::size_t first, std::size_t end, Vec2 c, Vec2 s, Kept& p) {
    // Its items at full size, and what they cover within the view, in whole pixels.
    const Rect& view = r_.layoutRect_;
    std::vector<Renderer::Item> full;
    full.reserve(end - first);
    float left = view.x + view.w, top = view.y + view.h, right = view.x, bottom = view.y;
    for (std::size_t i = first; i < end; ++i) {
        full.push_back(Unscaled(r_.items_[i], c, s, r_.scale_, r_.layoutRect_));
        const Rect& b = full.back().bounds;
        if (b.w <= 0 || b.h <= 0) continue;
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
    }
    const float x0 = std::floor(std::max(left, view.x)), y0 = std::floor(std::max(top, view.y));
    const int w = static_cast<int>(std::ceil(std::min(right, view.x + view.w)) - x0);
    const int h = static_cast<int>(std::ceil(std::min(bottom, view.y + view.h)) - y0);
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    SDL_Texture* texture = SDL_CreateTexture(r_.renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return false;
    Release(p);
    p.corner = {x0 - c.x, y0 - c.y};

    // Drawn at full size in layout coordinates through a view that starts at the picture's corner, as a layer is.
    SDL_Renderer* sdl = r_.renderer_;
    r_.StartPicture(texture, Color{0, 0, 0, 0});
    const int px = static_cast<int>(x0), py = static_cast<int>(y0);
    const SDL_Rect at{-px, -py, px + w, py + h};
    SDL_RenderSetViewport(sdl, &at);
    const Rect region = r_.region_;
    r_.region_ = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    // The subtree's own picture first (a panel), copied as it is onto the clear picture: what is drawn over it
    // blends as over the layout. Pieces blended over its clear or faint rim come out a little dark at their soft
    // edges, for a bounce's frames.
    const auto& head = full.front();
    const bool plainHead = head.image && !head.text && !head.effect && head.image->tint == Color{255, 255, 255, 255} &&
                           r_.SetClip(head.imageClip) && r_.painter_.CopyUnblended(head.image->picture, head.at, head.dimmed);
    // Labels that nothing covers afterwards have their glyphs blended in by us once the picture is read back.
    LateLabels(full, late_);
    r_.painter_.SetCopier(&lateGlyphs_);
    for (std::size_t i = plainHead ? 1 : 0; i < full.size(); ++i) {
        lateGlyphs_.Take(late_[i] != 0 ? sdl : nullptr);
        r_.DrawItem(full[i]);
    }
    lateGlyphs_.Take(nullptr);
    r_.painter_.SetCopier(r_.copies_.get());
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
    p.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const bool read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, p.pixels.data(), w * 4) == 0;
    r_.BackToLayout();
    r_.region_ = region;
    SDL_DestroyTexture(texture);
    if (!read) {
        lateGlyphs_.Clear();
        Release(p);
        return false;
    }
    // What was blended onto the clear picture has its colours times its opacity already; a first piece copied as it
    // is has not.
    if (plainHead) ScaledCopy::Premultiply(p.pixels.data(), p.pixels.size());
    lateGlyphs_.BlendInto(p.pixels.data(), w, h, px, py);
    p.width = w;
    p.height = h;
    bytes_ += Bytes(p);
    p.look.swap(look_);
    p.places.swap(places_);
    return true;
}

void ScaledSubtrees::AddWhole(std::vector<PixelBox>& whole) const {
    for (const Use& u : uses_) whole.push_back(damage::Around(u.shown, 1));
}

bool ScaledSubtrees::Reaches(const PixelBox& box) const {
    return std::any_of(uses_.begin(), uses_.end(), [&](const Use& u) { return damage::Around(u.shown, 0).Overlaps(box); });
}

std::size_t ScaledSubtrees::DrawFrom(std::size_t i) {
    const auto use = std::find_if(uses_.begin(), uses_.end(), [i](const Use& u) { return u.first == i; });
    if (use == uses_.end()) return i;
    const Rect& to = use->shown;
    const Rect& region = r_.region_;
    const bool apart = to.x >= region.x + region.w || region.x >= to.x + to.w || to.y >= region.y + region.h ||
                       region.y >= to.y + to.h;
    if (apart || !r_.SetClip(r_.layoutRect_)) return use->end;
    Blend(*use->picture, to);
    return use->end;
}

void ScaledSubtrees::Blend(const Kept& p, const Rect& to) {
    SDL_Renderer* sdl = r_.renderer_;
    SDL_RenderFlush(sdl);  // what SDL drew so far lies under it
    const ScaledCopy::Box dest{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    const Rect& view = r_.layoutRect_;
    ScaledCopy::Box clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w), static_cast<int>(view.h)};
    if (SDL_Surface* canvas = r_.canvas_) {
        clip.w = std::min(clip.w, canvas->w - clip.x);
        clip.h = std::min(clip.h, canvas->h - clip.y);
        copy_.Blend(p.pixels.data(), p.width, p.height, dest, clip, static_cast<std::uint32_t*>(canvas->pixels), canvas->pitch);
        return;
    }
    // Into a texture: the pixels where it lands read back, blended, and written again.
    const int x0 = std::max(dest.x, clip.x), y0 = std::max(dest.y, clip.y);
    const SDL_Rect area{x0, y0, std::min(dest.x + dest.w, clip.x + clip.w) - x0, std::min(dest.y + dest.h, clip.y + clip.h) - y0};
    if (area.w <= 0 || area.h <= 0) return;
    pixels_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    if (SDL_RenderReadPixels(sdl, &area, r_.targetFormat_, pixels_.data(), area.w * 4) != 0) return;
    const ScaledCopy::Box moved{dest.x - area.x, dest.y - area.y, dest.w, dest.h};
    copy_.Blend(p.pixels.data(), p.width, p.height, moved, {0, 0, area.w, area.h}, pixels_.data(), area.w * 4);
    SDL_UpdateTexture(r_.target_, &area, pixels_.data(), area.w * 4);
}

std::size_t ScaledSubtrees::Bytes(const Kept& p) {
    return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
}

void ScaledSubtrees::Release(Kept& p) {
    bytes_ -= Bytes(p);
    p.pixels = {};
    p.width = p.height = 0;
    p.look.clear();
    p.places.clear();
}

void ScaledSubtrees::Evict() {
    // A panel opened again soon, unchanged, bounces from the picture it left: the pictures seen last are kept, up to
    // the budget.
    const std::size_t budget = static_cast<std::size_t>(static_cast<float>(kBudget) * r_.scale_ * r_.scale_);
    while (bytes_ > budget) {
        auto oldest = pictures_.end();
        for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
            if (!it->second.pixels.empty() && it->second.seen < frame_ && (oldest == pictures_.end() || it->second.seen < oldest->second.seen))
                oldest = it;
        if (oldest == pictures_.end()) return;
        Release(oldest->second);
        pictures_.erase(oldest);
    }
}

void ScaledSubtrees::Free() {
    for (auto& [node, p] : pictures_) Release(p);
    pictures_.clear();
    uses_.clear();
    shownLast_.clear();
    bytes_ = 0;
}

}  // namespace td
