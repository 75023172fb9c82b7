/*
 * Sorts a picture's pixels by opacity, so that drawing can skip the clear ones and copy the opaque
 * ones without blending. AddRows takes the picture in strips and cuts each into tiles, whose runs
 * Copy hands to an SDL renderer. If KeepPixels came first, AddRows also sends each row through
 * AddSpans, which stores finer spans and their pixels for Blend to draw into a surface. The kept
 * rows share three arrays: rowSpans_ finds a row's spans, and each span finds its pixels.
 */
#include "frontend/TileRuns.h"

#include <algorithm>

#include "frontend/PixelBlend.h"

namespace td {
namespace {

enum class Cover { Clear, Opaque, Mixed };

// Rows y0..y1 of the strip are its own rows, counted from the strip's top.
Cover TileCover(const std::vector<std::uint32_t>& pixels, int width, int x0, int y0, int x1, int y1) {
    // Both start true and a pixel can only rule a kind out, so an area without pixels would count
    // as clear.
    bool clear = true, opaque = true;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t a = row[x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 255;
        }
        // Once both kinds are ruled out, no later row can change the answer.
        if (!clear && !opaque) return Cover::Mixed;
    }
    return clear ? Cover::Clear : opaque ? Cover::Opaque : Cover::Mixed;
}

}  // namespace

void TileRuns::Clear() {
    runs_.clear();
    keep_ = false;
    width_ = 0;
    keptRows_ = 0;
    pixels_.clear();
    spans_.clear();
    rowSpans_.clear();
}

void TileRuns::KeepPixels(std::size_t count) {
    keep_ = true;
    keptRows_ = count;  // in pixels until the width is known
    pixels_.clear();
    pixels_.reserve(count / 2);
    spans_.clear();
    // The leading 0 is where row 0's spans start. Each row then adds its end, so n rows leave n +
    // 1 entries, which KeptRows relies on.
    rowSpans_.assign(1, 0);
}

void TileRuns::AddSpans(const std::uint32_t* row, int width) {
    const std::size_t first = spans_.size();
    auto alpha = [row](int x) { return row[x] >> 24; };
    int x = 0;
    while (x < width) {
        while (x < width && alpha(x) == 0) ++x;
        if (x >= width) break;
        // A piece of the row up to a long clear gap, ending on a pixel that is not clear.
        int end = x, gap = 0, next = x;
        for (; next < width; ++next) {
            if (alpha(next) != 0) {
                gap = 0;
                end = next + 1;
            } else if (++gap >= kMinSpan) {
                // The gap is long enough to close the piece. end still lies before it, and the
                // outer loop skips the rest of the gap.
                break;
            }
        }
        // Within it, long opaque stretches are copied and the rest blended.
        auto opaqueRun = [&](int from) {
            int to = from;
            while (to < end && alpha(to) == 255) ++to;
            return to;
        };
        for (int i = x; i < end;) {
            if (const int to = opaqueRun(i); to - i >= kMinSpan) {
                spans_.push_back({i, to, true});
                i = to;
                continue;
            }
            int m = i;
            // Grows the blended span over short opaque runs and stops at a long one. The run at i
            // was just found too short, so m moves on and the span is not empty. With 10
            // translucent pixels, 20 opaque, 5 translucent and 40 opaque, the first 35 become one
            // blended span and the last 40 a copied one.
            while (m < end) {
                if (alpha(m) != 255) {
                    ++m;
                    continue;
                }
                const int to = opaqueRun(m);
                if (to - m >= kMinSpan) break;
                m = to;
            }
            spans_.push_back({i, m, false});
            i = m;
        }
        x = next;
    }
    rowSpans_.push_back(static_cast<std::uint32_t>(spans_.size()));
    for (std::size_t k = first; k < spans_.size(); ++k) {
        Span& span = spans_[k];
        // An index rather than a pointer, because the insert below may move the array.
        span.at = pixels_.size();
        pixels_.insert(pixels_.end(), row + span.x0, row + span.x1);
        PixelBlend::Prepare(pixels_.data() + span.at, span.x1 - span.x0);
    }
}

void TileRuns::AddRows(const std::vector<std::uint32_t>& strip, int width, int top, int rows) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    // A strip with too few pixels is dropped whole, before a row is kept or a run added.
    if (strip.size() < size) return;
    if (keep_) {
        // Turns the pixel count from KeepPixels into rows on the first strip, which a width_ of 0
        // marks: 6400 pixels at width 100 make 64 rows.
        if (width_ == 0 && width > 0) keptRows_ /= static_cast<std::size_t>(width);
        width_ = width;
        for (int r = 0; r < rows; ++r) AddSpans(strip.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width), width);
        if (rowSpans_.size() - 1 >= keptRows_) pixels_.shrink_to_fit();  // the last rows: what was reserved beyond goes
    }
    for (int y0 = 0; y0 < rows; y0 += kTile) {
        const int y1 = std::min(rows, y0 + kTile);
        Cover last = Cover::Clear;
        for (int x0 = 0; x0 < width; x0 += kTile) {
            const int x1 = std::min(width, x0 + kTile);
            const Cover cover = TileCover(strip, width, x0, y0, x1, y1);
            if (cover != Cover::Clear) {
                // A tile widens the last run only if it is of the same kind and touches it. At
                // width 100, two opaque tiles and then two mixed ones give an opaque run 64 wide
                // at 0 and a blended one 36 wide at 64.
                if (cover == last && !runs_.empty() && runs_.back().area.y == top + y0 &&
                    runs_.back().area.x + runs_.back().area.w == x0)
                    runs_.back().area.w = x1 - runs_.back().area.x;
                else
                    runs_.push_back({{x0, top + y0, x1 - x0, y1 - y0}, cover == Cover::Opaque});
            }
            last = cover;
        }
    }
}

void TileRuns::Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) const {
    for (const Run& run : runs_) {
        SDL_SetTextureBlendMode(texture, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect to{x + run.area.x, y + run.area.y, run.area.w, run.area.h};
        SDL_RenderCopy(renderer, texture, &run.area, &to);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void TileRuns::Blend(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip) const {
    if (!keep_ || width_ <= 0) return;
    const bool keepAlpha = canvas->format->format == SDL_PIXELFORMAT_ARGB8888;
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, canvas->w), cy1 = std::min(clip.y + clip.h, canvas->h);
    auto* out = static_cast<std::uint8_t*>(canvas->pixels);
    // A picture that starts above the canvas enters part-way: with y = -5, canvas row 0 takes kept
    // row 5.
    const int y0 = std::max(cy0, y), y1 = std::min(cy1, y + KeptRows());
    for (int row = y0; row < y1; ++row)
        BlendRow(reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(row) * canvas->pitch), row - y, x, cx0,
                 cx1, keepAlpha);
}

void TileRuns::BlendRow(std::uint32_t* dst, int r, int x, int cx0, int cx1, bool keepAlpha) const {
    const auto row = static_cast<std::size_t>(r);
    for (std::uint32_t k = rowSpans_[row]; k < rowSpans_[row + 1]; ++k) {
        const Span& s = spans_[k];
        const int x0 = std::max(cx0, x + s.x0), x1 = std::min(cx1, x + s.x1);
        if (x0 >= x1) continue;
        // Skips the pixels that clipping cut off the span's left end: with x = -10, s.x0 = 4 and
        // cx0 = 0, drawing starts at column 0, six pixels into the span.
        const std::uint32_t* src = pixels_.data() + s.at + static_cast<std::size_t>(x0 - x - s.x0);
        if (s.opaque)
            PixelBlend::Copy(dst + x0, src, x1 - x0, keepAlpha);
        else
            PixelBlend::Blend(dst + x0, src, x1 - x0);
    }
}

}  // namespace td
