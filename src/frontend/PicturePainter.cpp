/*
 * Draws pictures, text and effects through an SDL renderer. A picture is first looked for in a
 * cache of textures and built there on a miss; what the cache does not take is drawn directly as
 * triangles or a plain fill. Shapes, text and effects all gather their triangles in one shared
 * vertex buffer, so whoever fills it has to empty it before the next drawing step starts. Colour
 * tints are applied when a cached texture is copied, while dimming is drawn into it.
 */
#include "frontend/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/GlyphAtlas.h"
#include "frontend/OpaqueCore.h"
#include "frontend/Rasteriser.h"
#include "frontend/ShapePainters.h"

namespace td {
namespace {

// Alpha goes in the top byte, then red, green and blue, the order of the ARGB8888 textures made
// below: an opaque {255, 128, 0} becomes 0xFFFF8000. The copier takes its tint in this form.
std::uint32_t Packed(Color c) {
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

}  // namespace

using namespace paint;

float PicturePainter::Overhang(Shape shape) { return paint::Overhang(shape); }

// When the renderer cannot be queried, software_ stays false: no opaque cores are looked for, and
// upright text is snapped to pixels at each view scale.
PicturePainter::PicturePainter(SDL_Renderer* renderer, GlyphAtlas& atlas) : renderer_(renderer), atlas_(atlas) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The textures belong to the renderer, so it must still be alive when the painter goes.
PicturePainter::~PicturePainter() { ClearCache(); }

// Glyph meshes are kept; just the textures go.
void PicturePainter::ClearCache() { cache_.Clear(); }

// Draws the gathered vertices as a plain triangle list, three to a triangle and without indices,
// then empties the buffer. Without a texture the vertex colours alone are drawn.
void PicturePainter::Flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

// Finds the texture for a key or makes it: the shape is rasterised in memory and uploaded, and the
// glyph is then rendered on top. Returns null when SDL cannot create the texture, and callers must
// handle that. The vertex buffer has to be empty on entry, or leftover triangles would be
// rasterised into the picture.
const PictureCache::Entry* PicturePainter::CacheFor(const PictureCache::Key& key, const Picture& picture, const CopyPlan& plan,
                                                    bool dimmed) {
    const Vec2 size = plan.size;
    if (const PictureCache::Entry* found = cache_.Find(key, frame_)) return found;

    const float scale = plan.scale;
    PictureCache::Entry entry;
    entry.width = plan.width;
    entry.height = plan.height;
    entry.lastUsed = frame_;
    // Target access is needed because the glyph is rendered into the texture after the upload.
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, entry.width, entry.height);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);

    // Centring the shape in the texture leaves the margins even on both sides, as room for what
    // the shape draws beyond its own size. The plan's rotation is zero unless the picture is
    // prepared.
    const Placement inside{{static_cast<float>(entry.width) / 2, static_cast<float>(entry.height) / 2}, size, {scale, scale},
                           plan.rotation};
    // White tint keeps one texture usable for every tint.
    const Shade plain{Color{255, 255, 255, 255}, dimmed};
    Pen pen(vertices_, inside, plain);
    paint::BuildShape(pen, picture, size.x / 2, size.y / 2);
    // Clear pixels take the picture's own colour, so a scaled copy's filtering fades edges into it, not to black.
    const SDL_Color base = pen.Out(picture.fill);
    // The top byte is left at zero, so the pixels start fully transparent.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height),
                                      (static_cast<std::uint32_t>(base.r) << 16) | (static_cast<std::uint32_t>(base.g) << 8) | base.b);
    paint::FillTriangles(vertices_, pixels, entry.width, entry.height);
    // PaintText adds to this same buffer, so the shape's triangles must be gone before the glyph
    // is painted.
    vertices_.clear();
    // A glyph drawn on top later leaves opaque pixels opaque.
    if (software_) entry.core = OpaqueCore(pixels, entry.width, entry.height);
    // Comes before the glyph, which a later upload would overwrite. A row is four bytes a pixel.
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), entry.width * 4);
    if (!picture.glyph.empty()) {
        // Drawn between other drawing: the target, its view and clip are put back as they were.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_Rect clip{}, view{};
        // The flag is kept apart from the rectangle: with clipping off SDL reports an empty one,
        // and setting that again would clip everything away.
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_RenderGetViewport(renderer_, &view);
        SDL_SetRenderTarget(renderer_, entry.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        PaintGlyph(picture.glyph, picture, inside, plain);
        // The target goes back first, since view and clip are set on whichever target is current.
        SDL_SetRenderTarget(renderer_, previous);
        SDL_RenderSetViewport(renderer_, &view);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }

    // Adding may evict other pictures, but none used in this frame, so the returned entry survives
    // its own insertion.
    return cache_.Add(key, entry, frame_);
}

// Tells from the plan alone, drawing nothing, whether a copy would be stretched by SDL inside a
// clip. Pictures that are not cached answer false.
bool PicturePainter::ResamplesUnderClip(const Picture& picture, const Placement& at) {
    const CopyPlan plan = PictureCache::Plan(picture, at);
    // Turned or mirrored copies are resampled whole before they are clipped; a plain copy of another size is
    // resampled within the clip, from source pixels that SDL rounds to where the clip cuts it. A prepared picture is
    // not resampled at all.
    if (!plan.cached || plan.prepared || at.rotation != 0 || plan.flip != 0) return false;
    // Margins aside, a picture 400 units wide at scale 1.1 is too large to prepare and is cached
    // at 1.19, 476 pixels wide. It lands about 440 wide, so the answer is true.
    return static_cast<int>(plan.destination.w) != plan.width || static_cast<int>(plan.destination.h) != plan.height;
}

// Takes one of three ways: direct drawing when there is no cached texture, a copy to whole pixels
// when size and turn already match, or a copy that SDL scales, turns or mirrors.
void PicturePainter::Paint(const Picture& picture, const Placement& at, const Shade& shade) {
    if (picture.shape == Shape::None || at.size.x <= 0 || at.size.y <= 0) return;
    if (std::fabs(at.scale.x) <= 0 || std::fabs(at.scale.y) <= 0) return;
    const CopyPlan plan = PictureCache::Plan(picture, at);
    if (!plan.cached) {
        DrawShape(picture, at, shade);
        return;
    }
    // The key holds the dimming but not the tint, so nodes that differ just in tint share a
    // texture.
    const PictureCache::Key key = PictureCache::KeyFor(picture, plan, shade.dimmed);
    const PictureCache::Entry* cached = CacheFor(key, picture, plan, shade.dimmed);
    if (!cached) {
        DrawShape(picture, at, shade);
        return;
    }
    // The texture keeps whatever tint its last user set, so both are set again before each copy.
    SDL_SetTextureColorMod(cached->texture, shade.tint.r, shade.tint.g, shade.tint.b);
    SDL_SetTextureAlphaMod(cached->texture, shade.tint.a);
    const SDL_FRect& d = plan.destination;
    if (plan.prepared) {
        // The plan has already rounded this position, so the casts lose nothing.
        const SDL_Rect to{static_cast<int>(d.x), static_cast<int>(d.y), cached->width, cached->height};
        // An opaque core is copied without blending and would ignore a translucent tint, so
        // CopyWhole is kept for full alpha.
        if (shade.tint.a == 255)
            CopyWhole(key, *cached, shade, to.x, to.y);
        else if (!copier_ || !copier_->Copy(key, *cached, to.x, to.y, Packed(shade.tint)))  // a twinkle fading
            SDL_RenderCopy(renderer_, cached->texture, nullptr, &to);
        return;
    }
    // An untinted picture without an opaque core, too, copied as it is: SDL's turned copy, not turned, is a plain one.
    const bool plain = cached->core.w > 0 ? shade.tint.a == 255 : shade.tint == Color{255, 255, 255, 255} && copier_;
    // Sizes are compared after dropping the fraction: a destination 64.7 wide counts as 64 and is
    // copied unscaled from a 64 pixel texture.
    if (plain && at.rotation == 0 && plan.flip == 0 && static_cast<int>(d.w) == cached->width &&
        static_cast<int>(d.h) == cached->height) {
        // A plain copy lands on whole pixels (the software renderer drops the fraction), so the pieces do too.
        CopyWhole(key, *cached, shade, static_cast<int>(d.x), static_cast<int>(d.y));
        return;
    }
    // A null centre makes SDL turn the copy around the middle of the destination.
    SDL_RenderCopyExF(renderer_, cached->texture, nullptr, &plan.destination, at.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(plan.flip));
}

// Copies at the texture's own size, through the copier if the tint is white and it accepts,
// otherwise around the opaque core. That second way relies on the colour and alpha the caller has
// set on the texture, and the tint's alpha must be 255.
void PicturePainter::CopyWhole(const PictureCache::Key& key, const PictureCache::Entry& cached, const Shade& shade, int x, int y) {
    const bool plain = shade.tint == Color{255, 255, 255, 255};
    if (plain && copier_ && copier_->Copy(key, cached, x, y, kUntinted)) return;
    CopyAroundCore(renderer_, cached.texture, cached.width, cached.height, cached.core, x, y);
}

// Overwrites the destination with the picture's pixels, transparent ones included. It returns
// false, having drawn nothing, when the picture would need turning, mirroring or scaling or has no
// texture; the caller then has to draw it another way.
bool PicturePainter::CopyUnblended(const Picture& picture, const Placement& at, bool dimmed) {
    if (picture.shape == Shape::None || at.size.x <= 0 || at.size.y <= 0 || at.rotation != 0) return false;
    const CopyPlan plan = PictureCache::Plan(picture, at);
    const SDL_FRect& d = plan.destination;
    if (!plan.cached || plan.prepared || plan.flip != 0 || static_cast<int>(d.w) != plan.width ||
        static_cast<int>(d.h) != plan.height)
        return false;
    const PictureCache::Entry* cached = CacheFor(PictureCache::KeyFor(picture, plan, dimmed), picture, plan, dimmed);
    if (!cached) return false;
    // Paint may have left another node's tint on this shared texture.
    SDL_SetTextureColorMod(cached->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(cached->texture, 255);
    SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_NONE);
    const SDL_Rect to{static_cast<int>(d.x), static_cast<int>(d.y), cached->width, cached->height};
    SDL_RenderCopy(renderer_, cached->texture, nullptr, &to);
    // Paint counts on blending and does not set it itself, so it must be restored here.
    SDL_SetTextureBlendMode(cached->texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Draws without the cache, straight at the node's placement, with the tint worked into the vertex
// or fill colours.
void PicturePainter::DrawShape(const Picture& picture, const Placement& at, const Shade& shade) {
    const float hw = at.size.x / 2, hh = at.size.y / 2;
    Pen pen(vertices_, at, shade);
    switch (picture.shape) {
    case Shape::None: break;
    case Shape::Rect:
        if (at.rotation == 0) {
            // The flat rectangle (backgrounds, bars) is a plain fill: the fastest path, even in software.
            const SDL_Color c = pen.Out(picture.fill);
            // Absolute scales keep a mirrored rectangle's size positive: 100 by 20 at scale (-2,
            // 1), centred on (50, 50), fills from (-50, 40) with size 200 by 20.
            const float w = at.size.x * std::fabs(at.scale.x), h = at.size.y * std::fabs(at.scale.y);
            const SDL_FRect r{at.center.x - w / 2, at.center.y - h / 2, w, h};
            SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            paint::BuildShape(pen, picture, hw, hh);
        }
        break;
    default: paint::BuildShape(pen, picture, hw, hh); break;
    }
    // The shape must be sent before the glyph, which uses the same buffer with an atlas page as
    // texture. After a plain fill there is nothing to send.
    Flush();
    if (!picture.glyph.empty()) PaintGlyph(picture.glyph, picture, at, shade);
}

// Lays out each glyph once per font size and keeps the mesh; colour comes in later through the
// tint.
void PicturePainter::PaintGlyph(const std::string& glyph, const Picture& picture, const Placement& at,
                                const Shade& shade) {
    // Sizes are kept to even steps of the node's own size, so a node that is scaled by a tween reuses its glyph.
    const float side = std::min(at.size.x, at.size.y);
    // The font is about half the shorter side: a side of 61 gives 15.25, rounded to 15 and doubled
    // to 30. A side of 10 would give 6 and is raised to 10; one of 300 would give 150 and is held
    // at 96.
    const int size = std::clamp(static_cast<int>(std::lround(side * 0.5f / 2)) * 2, 10, 96);
    auto key = std::make_pair(glyph, size);
    auto it = glyphMeshes_.find(key);
    if (it == glyphMeshes_.end()) {
        GlyphMesh mesh;
        // Laid out in white, so one mesh serves both dark and light ink.
        atlas_.Layout(glyph, size, kWhite, 0, TextAlign::Center, mesh);
        it = glyphMeshes_.emplace(std::move(key), std::move(mesh)).first;
    }
    // Light glyphs on dark pictures, dark ones on light pictures.
    const bool lightPicture = picture.shape != Shape::Spiral && Luminance(picture.fill) > 185;
    // A grey fill of 200 has luminance 200 and gets dark ink; pure red has 76.5 and gets light
    // ink. A spiral gets light ink whatever its fill.
    const Color ink = lightPicture ? Color::Rgb(0x1c1a33) : Color::Rgb(0xfffaf0);
    Shade inked = shade;
    // A white tint leaves the ink as it is, and the alpha is the node's alone. Dimming carries
    // over with the copied shade.
    inked.tint = {static_cast<std::uint8_t>(shade.tint.r * ink.r / 255), static_cast<std::uint8_t>(shade.tint.g * ink.g / 255),
                  static_cast<std::uint8_t>(shade.tint.b * ink.b / 255), shade.tint.a};
    PaintText(it->second, size, at, inked);
}

// Adds the mesh twice, shadow and then text, and draws both in one batch from the mesh's atlas
// page. Draws nothing for an empty mesh or a missing page.
void PicturePainter::PaintText(const GlyphMesh& mesh, int fontSize, const Placement& at, const Shade& shade) {
    if (mesh.vertices.empty()) return;
    SDL_Texture* page = atlas_.Page(mesh.atlasPage);
    if (!page) return;
    Pen pen(vertices_, at, shade);
    // A soft drop shadow lifts text off busy pictures.
    const Vec2 offset{0, std::max(1.5f, static_cast<float>(fontSize) * 0.06f)};
    // (SDL's software renderer already copies a one-coloured glyph at layout size to whole pixels.)
    const bool snapped = (at.viewScale != 1 || !software_) && !pen.Turned() && !pen.Mirrored() && mesh.vertices.size() % 6 == 0;
    // Adds one layer of the mesh, moved by an offset in local units. Snapping works on upright,
    // unmirrored quads of six vertices; other text is transformed vertex by vertex.
    auto glyphs = [&](Vec2 by, auto colorOf) {
        if (!snapped) {
            for (const GlyphVertex& v : mesh.vertices) pen.Vertex(v.position + by, colorOf(v), v.uv);
            return;
        }
        // Each glyph's picture lands on whole output pixels, one texel to a pixel when shown at the size it was
        // rasterised for: sampled between pixels it would come out blurred.
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 6) {
            const GlyphVertex* q = &mesh.vertices[i];  // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left
            const SDL_FPoint a = pen.ToWorld(q[0].position + by), b = pen.ToWorld(q[2].position + by);
            const float x0 = std::floor(a.x), y0 = std::floor(a.y);
            // The size is rounded apart from the position, so a glyph keeps its width wherever it
            // stands. Edges at 10.4 and 18.5 become 10 and 18, 8 pixels; rounding each edge would
            // give 10 and 19.
            const float x1 = x0 + std::round(b.x - a.x), y1 = y0 + std::round(b.y - a.y);
            const SDL_FPoint corners[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}};
            for (int k = 0; k < 6; ++k) pen.VertexAt(corners[k], colorOf(q[k]), q[k].uv);
        }
    };
    // Added first so that the text covers it. Its alpha is half the text's, 128 under opaque text,
    // so fading text takes its shadow along.
    glyphs(offset, [](const GlyphVertex& v) { return Fade(kBlack, 0.5f * v.color.a / 255.0f); });
    glyphs({}, [](const GlyphVertex& v) { return v.color; });
    const std::uint32_t* texels = copier_ ? atlas_.PagePixels(mesh.atlasPage) : nullptr;
    // When the copier takes the quads, the buffer is emptied here in place of Flush; when it
    // declines, the same vertices go to SDL.
    if (texels && copier_->CopyQuads(vertices_, texels, GlyphAtlas::kPageSize)) {
        vertices_.clear();
        return;
    }
    Flush(page);
}

// Works out the whole effect anew from its elapsed time and hashed numbers, keeping no particles
// between frames. All its triangles are sent together at the end.
void PicturePainter::PaintEffect(const Effect& effect, const Placement& at, const Shade& shade) {
    if (!effect.Playing()) return;
    Vec2 size = at.size;
    if (size.x <= 0 || size.y <= 0) size = {160, 160};
    const float radius = std::max(size.x, size.y) / 2;
    const float seconds = effect.Elapsed();
    // The lower bound keeps the division below from meeting a zero duration.
    const float length = std::max(effect.duration, 0.01f);
    const float t = std::clamp(seconds / length, 0.0f, 1.0f);
    // An effect that does not loop fades over its last quarter: at t = 0.9 this is 0.1 / 0.25 =
    // 0.4.
    const float fade = effect.loop ? 1 : std::min(1.0f, (1 - t) / 0.25f);
    // Taken from the effect's address, so the pattern holds still while the effect stays in place
    // in memory and differs between effects.
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&effect) >> 4);
    const Color color = effect.color;
    Pen pen(vertices_, at, shade);

    switch (effect.style) {
    case EffectStyle::Sparkle:
        for (std::uint32_t i = 0; i < 9; ++i) {
            // Stays within the middle nine tenths of the area: 160 units wide gives at most 72 to
            // either side.
            const Vec2 p{(Hash(seed + i * 3) - 0.5f) * size.x * 0.9f, (Hash(seed + i * 3 + 1) - 0.5f) * size.y * 0.9f};
            const float phase = Hash(seed + i * 3 + 2);
            const float period = 0.7f + 0.6f * phase;
            // With phase 0.5 the period is 1 second, so 2.25 seconds give a cycle of 0.75, a sine
            // of 0.71 and half alpha. The phase keeps the sparkles from blinking together.
            const float cycle = std::fmod(seconds / period + phase, 1.0f);
            const float twinkle = std::sin(kPi * cycle);
            const float alpha = twinkle * twinkle * fade;
            if (alpha <= 0.01f) continue;
            const float s = radius * (0.1f + 0.12f * Hash(seed + i * 7 + 5)) * (0.6f + 0.4f * twinkle);
            Glow(pen, p, s * 1.3f, s * 1.3f, Fade(color, 0.45f * alpha));
            Twinkle(pen, p, s, Fade(kWhite, alpha), Fade(color, 0.8f * alpha));
        }
        break;
    case EffectStyle::Burst: {
        // A flash fills the first 30% of the time, growing from 0.3 to 0.8 of the radius as it
        // fades out.
        if (t < 0.3f) {
            const float k = t / 0.3f;
            Glow(pen, {0, 0}, radius * (0.3f + 0.5f * k), radius * (0.3f + 0.5f * k), Fade(Lighter(color, 0.6f), 0.85f * (1 - k)));
        }
        // Rays start fast and slow down: halfway through the time they have gone 0.875 of their
        // way.
        const float travel = EaseOutCubic(t);
        for (std::uint32_t i = 0; i < 14; ++i) {
            // Rays are 0.449 radians apart and shifted by at most 0.35, so they look uneven but do
            // not overtake each other.
            const float angle = static_cast<float>(i) / 14 * kTau + Hash(seed + i) * 0.35f;
            const float speed = 0.65f + 0.35f * Hash(seed + i + 101);
            const Vec2 dir{std::cos(angle), std::sin(angle)};
            // Speeds run from 0.65 to 1, so the head's centre stays within the radius.
            const float head = travel * radius * speed, tail = head * 0.55f;
            const float alpha = (1 - t) * fade;
            const float w = std::max(radius * 0.035f * (1 - t * 0.7f), 0.8f);
            Ribbon(pen, {dir * tail, dir * head}, {w * 0.4f, w}, 0, 1,
                   {Fade(color, 0), Fade(Lighter(color, 0.4f), alpha)}, {Clear(color), Clear(color)});
            Glow(pen, dir * head, w * 1.8f, w * 1.8f, Fade(kWhite, alpha));
        }
        break;
    }
    case EffectStyle::Ripple:
        for (int k = 0; k < 3; ++k) {
            // Looping rings run a third of a cycle apart: t = 0.5 gives 0.5, 0.83 and 0.17.
            // Otherwise they start at t = 0, 0.1875 and 0.375, and the last ends exactly at t = 1.
            const float tk = effect.loop ? std::fmod(t + static_cast<float>(k) / 3, 1.0f)
                                         : std::clamp(t * 1.6f - static_cast<float>(k) * 0.3f, 0.0f, 1.0f);
            if (tk <= 0 || tk >= 1) continue;
            const float grow = 0.1f + 0.9f * EaseOutCubic(tk);
            const float rx = size.x / 2 * grow, ry = size.y / 2 * grow;
            const Vec2 origin{};
            const Contour ring = Ellipse(rx, ry, Segments(std::max(rx, ry), pen));
            const auto m = Miters(ring, true, &origin);
            const float alpha = std::pow(1 - tk, 1.5f) * fade;
            const float width = radius * 0.05f * (1 - tk) + 1.5f;
            // A faint glow trails inside the ring, clear at 2.5 line widths in; it is added first
            // so the line lies over it.
            Band(pen, ring, m, -width * 2.5f, 0, Flat(Clear(color)), Flat(Fade(color, 0.3f * alpha)));
            Stroke(pen, ring, m, 0, width, Flat(Fade(Lighter(color, 0.3f), alpha)));
        }
        break;
    }
    Flush();
}

}  // namespace td
