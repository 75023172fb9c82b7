#include "frontend/CanvasCopies.h"

#include <algorithm>

namespace td {

CanvasCopies::CanvasCopies(SDL_Renderer* renderer, SDL_Surface* canvas, std::size_t budget) :
    renderer_(renderer), canvas_(canvas), budget_(budget) {}

std::size_t CanvasCopies::Kept() const {
    return static_cast<std::size_t>(std::count_if(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.second.ready; }));
}

void CanvasCopies::BeginFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.lastUsed + kUnusedFrames >= frame_) {
            ++it;
            continue;
        }
        if (it->second.ready) bytes_ -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        it = pictures_.erase(it);
    }
}

void CanvasCopies::Clear() {
    pictures_.clear();
    bytes_ = 0;
    blended_ = 0;
}

bool CanvasCopies::DrawsIntoCanvas() const {
    if (SDL_GetRenderTarget(renderer_) != nullptr) return false;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return view.x == 0 && view.y == 0 && view.w == canvas_->w && view.h == canvas_->h && sx == 1 && sy == 1;
}

bool CanvasCopies::Copy(const PictureCache::Key& key, const PictureCache::Entry& entry, int x, int y) {
    if (!DrawsIntoCanvas()) return false;
    auto [it, fresh] = pictures_.try_emplace(key);
    KeptPicture& kept = it->second;
    if (!fresh && (kept.texture != entry.texture || kept.width != entry.width || kept.height != entry.height)) {
        // The cache drew the picture again (its texture was let go): it is read again from the new one.
        if (kept.ready) bytes_ -= static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4;
        kept = KeptPicture{};
        fresh = true;
    }
    if (fresh) {
        kept.texture = entry.texture;
        kept.width = entry.width;
        kept.height = entry.height;
        kept.firstSeen = frame_;
    }
    kept.lastUsed = frame_;
    if (!kept.ready) {
        // Only what is copied again in a later frame is worth its pixels.
        if (kept.firstSeen == frame_ || !ReadBack(kept)) return false;
    }
    SDL_Rect clip{0, 0, canvas_->w, canvas_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderFlush(renderer_);  // what SDL drew so far lies under it
    kept.tiles.Blend(canvas_, x, y, clip);
    ++blended_;
    return true;
}

bool CanvasCopies::ReadBack(KeptPicture& kept) {
    const std::size_t bytes = static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4;
    if (kept.width <= 0 || kept.height <= 0 || bytes_ + bytes > budget_) return false;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    pixels_.resize(bytes / 4);
    SDL_SetRenderTarget(renderer_, kept.texture);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), kept.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!read) return false;
    kept.tiles.Clear();
    kept.tiles.KeepPixels(pixels_.size());
    kept.tiles.AddRows(pixels_, kept.width, 0, kept.height);
    kept.ready = true;
    bytes_ += bytes;
    return true;
}

}  // namespace td
