/*
 * Blends repeated picture copies and glyph quads straight into the canvas's memory in place of
 * SDL. Copy counts the frames a picture is used in, has ReadBack fetch its pixels once it has
 * earned them, and then blends from those; CopyQuads blends from the atlas pixels it is handed.
 * Either returns false when it has drawn nothing, which leaves the drawing to SDL. BeginFrame
 * advances the frame number that the counting and the letting go depend on, and bytes_ tracks the
 * kept pixels against the budget.
 */
#include "frontend/CanvasCopies.h"

#include <algorithm>
#include <cmath>

#include "frontend/PixelBlend.h"

namespace td {

CanvasCopies::CanvasCopies(SDL_Renderer* renderer, SDL_Surface* canvas, std::size_t budget) :
    renderer_(renderer), canvas_(canvas), budget_(budget) {}

std::size_t CanvasCopies::Kept() const {
    return static_cast<std::size_t>(std::count_if(pictures_.begin(), pictures_.end(), [](const auto& p) { return p.second.ready; }));
}

void CanvasCopies::BeginFrame() {
    ++frame_;
    // The sweep runs every 30th frame only, so a picture may outlive kUnusedFrames a little: one
    // last used in frame 100 still stays at 210 (100 + 120 >= 210) and goes at 240.
    if (frame_ % 30 != 0) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.lastUsed + kUnusedFrames >= frame_) {
            ++it;
            continue;
        }
        bytes_ -= BytesOf(it->second);
        it = pictures_.erase(it);
    }
}

void CanvasCopies::Clear() {
    pictures_.clear();
    bytes_ = 0;
    blended_ = glyphsBlended_ = 0;
}

bool CanvasCopies::DrawsIntoCanvas() const {
    // Copy and CopyQuads write at canvas coordinates, which match the renderer's only with the
    // default target, an unmoved full view and a scale of 1.
    if (SDL_GetRenderTarget(renderer_) != nullptr) return false;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return view.x == 0 && view.y == 0 && view.w == canvas_->w && view.h == canvas_->h && sx == 1 && sy == 1;
}

std::size_t CanvasCopies::BytesOf(const KeptPicture& kept) {
    const std::size_t whole = static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4;
    // A picture copied both tinted and untinted holds two sets of pixels, and ReadBack charged
    // each of them to bytes_, so both are given back here.
    return (kept.ready ? whole : 0) + kept.raw.size() * 4;
}

bool CanvasCopies::Copy(const PictureCache::Key& key, const PictureCache::Entry& entry, int x, int y, std::uint32_t tint) {
    if (!DrawsIntoCanvas()) return false;
    auto [it, fresh] = pictures_.try_emplace(key);
    KeptPicture& kept = it->second;
    if (!fresh && (kept.texture != entry.texture || kept.width != entry.width || kept.height != entry.height)) {
        // The cache drew the picture again (its texture was let go): it is read again from the new one.
        bytes_ -= BytesOf(kept);
        kept = KeptPicture{};
        fresh = true;
    }
    if (fresh) {
        kept.texture = entry.texture;
        kept.width = entry.width;
        kept.height = entry.height;
    }
    // Counts frames, not copies: a second copy in the same frame adds nothing. A fresh entry is
    // counted even in frame 0, where lastUsed already equals frame_.
    if (kept.lastUsed != frame_ || fresh) ++kept.framesUsed;
    kept.lastUsed = frame_;
    // A tinted copy blends the pixels as they are, an untinted one their prepared tile runs.
    const bool tinted = tint != PicturePainter::kUntinted;
    if (tinted ? kept.raw.empty() : !kept.ready) {
        // Only what is copied again in a later frame is worth its pixels.
        const int frames = kept.width * kept.height > kLargePixels ? kLargeFrames : 1;
        // A small picture is read back in its second frame and one over 16384 pixels in its 41st.
        // When the read fails or the budget is full, SDL draws the copy and the next one tries
        // again.
        if (kept.framesUsed <= frames || !ReadBack(kept, tinted)) return false;
    }
    const SDL_Rect clip = Clip();
    SDL_RenderFlush(renderer_);  // what SDL drew so far lies under it
    if (tinted)
        BlendTinted(kept.raw.data(), kept.width, {x, y, kept.width, kept.height}, clip, tint);
    else
        kept.tiles.Blend(canvas_, x, y, clip);
    ++blended_;
    return true;
}

SDL_Rect CanvasCopies::Clip() const {
    SDL_Rect clip{0, 0, canvas_->w, canvas_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    return clip;
}

void CanvasCopies::BlendTinted(const std::uint32_t* src, int stride, const SDL_Rect& to, const SDL_Rect& clip,
                               std::uint32_t tint) {
    // Cuts the target to the clip, the canvas and the picture itself. With to.x = -3 and a clip
    // from 0, x0 is 0 and each row starts at source column 3.
    const int x0 = std::max({clip.x, 0, to.x}), x1 = std::min({clip.x + clip.w, canvas_->w, to.x + to.w});
    const int y0 = std::max({clip.y, 0, to.y}), y1 = std::min({clip.y + clip.h, canvas_->h, to.y + to.h});
    auto* out = static_cast<std::uint8_t*>(canvas_->pixels);
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        // The pitch is in bytes, so the row is found on a byte pointer before the column is added
        // in pixels.
        auto* dst = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(row) * canvas_->pitch) + x0;
        const std::uint32_t* from = src + static_cast<std::size_t>(row - to.y) * static_cast<std::size_t>(stride) +
                                    static_cast<std::size_t>(x0 - to.x);
        PixelBlend::BlendTinted(dst, from, x1 - x0, tint);
    }
}

bool CanvasCopies::CopyQuads(const std::vector<SDL_Vertex>& vertices, const std::uint32_t* texels, int side) {
    if (vertices.empty() || vertices.size() % 6 != 0 || canvas_->format->format != SDL_PIXELFORMAT_RGB888 || !DrawsIntoCanvas())
        return false;
    quads_.clear();
    // Every quad is read before the first is blended: giving up halfway would have SDL draw the
    // glyphs already blended a second time.
    for (std::size_t i = 0; i < vertices.size(); i += 6) {
        GlyphQuad q;
        if (!q.Read(&vertices[i], side, 0, 0, true)) return false;
        quads_.push_back(q);
    }
    const SDL_Rect clip = Clip();
    SDL_RenderFlush(renderer_);  // what SDL drew so far lies under them
    for (const GlyphQuad& q : quads_) {
        const std::uint32_t* from =
            texels + static_cast<std::size_t>(q.from.y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(q.from.x);
        BlendTinted(from, side, q.to, clip, q.tint);
    }
    glyphsBlended_ += quads_.size();
    return true;
}

bool CanvasCopies::ReadBack(KeptPicture& kept, bool raw) {
    const std::size_t bytes = static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height) * 4;
    // A full budget refuses new pictures rather than pushing out old ones. A 128 x 128 picture
    // takes 65536 bytes, so 64 of them fill the default 4 MiB.
    if (kept.width <= 0 || kept.height <= 0 || bytes_ + bytes > budget_) return false;
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    pixels_.resize(bytes / 4);
    // The picture has to be the render target while it is read. Copy has checked that the default
    // target was set, so going back to nullptr restores it, and the clip saved above is put back
    // for the drawing that follows.
    SDL_SetRenderTarget(renderer_, kept.texture);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), kept.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (!read) return false;
    if (raw) {
        kept.raw = pixels_;
    } else {
        kept.tiles.Clear();
        kept.tiles.KeepPixels(pixels_.size());
        kept.tiles.AddRows(pixels_, kept.width, 0, kept.height);
        kept.ready = true;
    }
    bytes_ += bytes;
    return true;
}

}  // namespace td
