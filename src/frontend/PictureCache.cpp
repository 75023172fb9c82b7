#include "frontend/PictureCache.h"

#include <cmath>

#include "frontend/ShapePainters.h"

namespace td {
namespace {

std::uint32_t Packed(Color c) {
    return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
           (static_cast<std::uint32_t>(c.b) << 8) | c.a;
}

// Cached pictures are drawn at a scale rounded up to quarter octaves (1, 1.19, 1.41, ...): a node that a tween
// scales reuses a few sizes instead of making a new picture every frame, and is only ever scaled down a little.
float CacheScale(float scale) {
    if (scale > 0.999f && scale < 1.001f) return 1;
    return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-4f) / 4);
}

constexpr int kLargestCached = 2048;
// Pictures up to this many pixels across are prepared at the size and turn they are shown at (see CopyPlan).
constexpr float kLargestPrepared = 256;
// A prepared picture's turn is kept to steps of this many degrees, so a turning picture reuses a few pictures.
constexpr float kTurnStep = 0.5f;

// The plan of a small picture shown scaled or turned: prepared at its own pixel size, its width in whole pixels
// (so a pulse makes one picture a pixel of growth), turned in whole steps, and copied to whole pixels.
bool PlanPrepared(const Picture& picture, const Placement& at, PictureCache::CopyPlan& plan) {
    const float s = at.scale.x;
    if (at.scale.y != s || s <= 0 || std::max(at.size.x, at.size.y) * s > kLargestPrepared) return false;
    const float rotation = std::round(std::remainder(at.rotation, 360.0f) / kTurnStep) * kTurnStep;
    const Vec2 size{std::round(at.size.x * 4) / 4, std::round(at.size.y * 4) / 4};
    const float pixels = std::round(size.x * s);
    if (pixels < 1) return false;
    const float scale = pixels / size.x;
    const float margin = std::ceil(paint::Overhang(picture.shape) * scale) + 1;
    const float w = size.x * scale + 2 * margin, h = size.y * scale + 2 * margin;
    const float radians = rotation * paint::kPi / 180;
    const float c = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
    plan.cached = plan.prepared = true;
    plan.size = size;
    plan.scale = scale;
    plan.rotation = rotation;
    plan.width = static_cast<int>(std::ceil(w * c + h * sn));
    plan.height = static_cast<int>(std::ceil(w * sn + h * c));
    const float x = std::round(at.center.x - static_cast<float>(plan.width) / 2);
    const float y = std::round(at.center.y - static_cast<float>(plan.height) / 2);
    plan.destination = {x, y, static_cast<float>(plan.width), static_cast<float>(plan.height)};
    return true;
}

}  // namespace

PictureCache::CopyPlan PictureCache::Plan(const Picture& picture, const Placement& at) {
    CopyPlan plan;
    if (picture.shape == Shape::None || picture.shape == Shape::Rect || at.size.x <= 0 || at.size.y <= 0) return plan;
    const float sx = std::fabs(at.scale.x), sy = std::fabs(at.scale.y);
    if (sx <= 0 || sy <= 0) return plan;
    // Quarter octaves of the node's own scale, at the output's pixels.
    const float base = at.viewScale > 0 ? at.viewScale : 1;
    float scale = base == 1 ? CacheScale(std::max(sx, sy)) : base * CacheScale(std::max(sx, sy) / base);
    if ((at.rotation != 0 || scale != std::max(sx, sy)) && PlanPrepared(picture, at, plan)) return plan;
    // Large faint glows (nebulae, auras) are soft all over: half the pixels look the same and cost a quarter.
    const bool soft = picture.shape == Shape::Disc || picture.shape == Shape::Orb || picture.shape == Shape::Spiral;
    if (soft && picture.fill.a < 64 && std::max(at.size.x, at.size.y) * scale >= 256) scale /= 2;
    const Vec2 size{std::round(at.size.x * 4) / 4, std::round(at.size.y * 4) / 4};
    const int w = static_cast<int>(std::ceil(size.x * scale)), h = static_cast<int>(std::ceil(size.y * scale));
    const int margin = static_cast<int>(std::ceil(paint::Overhang(picture.shape) * scale));
    if (w <= 0 || h <= 0 || w + 2 * margin > kLargestCached || h + 2 * margin > kLargestCached) return plan;
    plan.cached = true;
    plan.size = size;
    plan.scale = scale;
    plan.width = w + 2 * margin;
    plan.height = h + 2 * margin;
    // Shown at the scale it was drawn at, a copy is exactly its own size.
    const auto shown = [scale](int pixels, float shownAt) {
        return shownAt == scale ? static_cast<float>(pixels) : static_cast<float>(pixels) * shownAt / scale;
    };
    const float dw = shown(plan.width, sx), dh = shown(plan.height, sy);
    plan.destination = {at.center.x - dw / 2, at.center.y - dh / 2, dw, dh};
    plan.flip = (at.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    return plan;
}

PictureCache::Key PictureCache::KeyFor(const Picture& picture, const CopyPlan& plan, bool dimmed) {
    return {picture.shape, Packed(picture.fill), Packed(picture.accent), picture.glyph,
            static_cast<int>(plan.size.x * 4), static_cast<int>(plan.size.y * 4), plan.scale, plan.rotation, dimmed};
}

const PictureCache::Entry* PictureCache::Find(const Key& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame;
    return &it->second;
}

const PictureCache::Entry* PictureCache::Add(Key key, const Entry& entry, std::uint64_t frame) {
    bytes_ += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    auto placed = entries_.emplace(std::move(key), entry).first;
    placed->second.lastUsed = frame;
    Evict(frame);
    return &placed->second;
}

void PictureCache::Evict(std::uint64_t frame) {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return;  // everything is on screen now
        bytes_ -= static_cast<std::size_t>(oldest->second.width) * static_cast<std::size_t>(oldest->second.height) * 4;
        SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

void PictureCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace td
