#include "frontend/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "frontend/GlyphAtlas.h"

namespace td {
namespace {

constexpr Color kWhite{255, 255, 255, 255};

Rect RectOf(const PixelBox& b) {
    return {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)};
}

bool Empty(const Rect& r) { return r.w <= 0 || r.h <= 0; }

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Union(const Rect& a, const Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// What a rectangle may cover once turned around `center`: the square around its farthest corner.
Rect Turned(const Rect& r, Vec2 center, float rotation) {
    if (rotation == 0) return r;
    float reach = 0;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}})
        reach = std::max(reach, (corner - center).Length());
    return {center.x - reach, center.y - reach, 2 * reach, 2 * reach};
}

// The whole pixels a clip lets through.
SDL_Rect WholePixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// An unscaled copy between two pictures of one 32-bit format, row by row: the very bytes SDL's blit without
// blending copies, by the C library's copy, which is wider than SDL's on most processors.
void CopyPixels(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dst) {
    const SDL_Rect fromWhole{0, 0, from->w, from->h}, toWhole{0, 0, to->w, to->h};
    SDL_Rect in{}, out{};
    if (!SDL_IntersectRect(&src, &fromWhole, &in)) return;
    dst = {dst.x + in.x - src.x, dst.y + in.y - src.y, in.w, in.h};
    if (!SDL_IntersectRect(&dst, &toWhole, &out)) return;
    in = {in.x + out.x - dst.x, in.y + out.y - dst.y, out.w, out.h};
    const auto* rows = static_cast<const std::uint8_t*>(from->pixels);
    auto* into = static_cast<std::uint8_t*>(to->pixels);
    for (int r = 0; r < out.h; ++r)
        std::memcpy(into + static_cast<std::ptrdiff_t>(out.y + r) * to->pitch + static_cast<std::ptrdiff_t>(out.x) * 4,
                    rows + static_cast<std::ptrdiff_t>(in.y + r) * from->pitch + static_cast<std::ptrdiff_t>(in.x) * 4,
                    static_cast<std::size_t>(out.w) * 4);
}

// When the damage covers more than this share of the layout, it is drawn again whole, in one go.
constexpr double kWholeShare = 0.6;

// An odd multiplier with well-mixed bits, so that a run's polynomial hash changes with any one of its items.
constexpr std::uint64_t kHashBase = 0x9e3779b97f4a7c15ull;

// What an item draws, boiled down to one number (FNV-1a, by words).
class Hasher {
public:
    // Eight bytes at a step: the glyph meshes of every shown text are hashed each frame.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            Word(word);
        }
        for (; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    // A number or a colour in one step: items are worked out, and hashed, for every moving piece of a drag.
    void Add(float v) { Word(Bits(v)); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Rect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    void Add(Color c) { Word(Bits(c)); }
    void Add(std::uint64_t v) { Word(v); }
    std::uint64_t Value() const { return value_; }

private:
    // The browser's C++ library has no std::bit_cast yet.
    template <class T>
    static std::uint32_t Bits(const T& v) {
        static_assert(sizeof(T) == 4);
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return bits;
    }
    void Word(std::uint64_t word) {
        value_ = (value_ ^ word) * 1099511628211ull;
        value_ ^= value_ >> 29;
    }

    std::uint64_t value_ = 1469598103934665603ull;
};

// A layer is drawn with ordinary blending onto a clear texture, which leaves its colours multiplied by their
// opacity; dividing that out once makes copying the layer blend exactly as drawing its items would.
void Unpremultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
        p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
}

}  // namespace

namespace {

// The pixels of a view drawn at `scale` output pixels per layout unit: whole pixels, as the letterbox shows it.
int PixelsOf(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

// What a cache of pictures at one layout pixel a pixel may take, for pictures at `scale` pixels a layout pixel: as
// many pictures, so more bytes on a denser output, never fewer.
std::size_t Budget(std::size_t bytes, float scale) {
    return scale <= 1 ? bytes : static_cast<std::size_t>(static_cast<double>(bytes) * scale * scale);
}

}  // namespace

int Renderer::Pixels(float units, float scale) { return PixelsOf(units, scale > 0 ? scale : 1); }

Renderer::Renderer(SDL_Renderer* renderer, GlyphAtlas& atlas, Vec2 view, float scale, SDL_Surface* canvas,
                   SDL_Window* window) :
    renderer_(renderer), painter_(renderer, atlas), view_(view), scale_(scale > 0 ? scale : 1),
    layoutRect_{0, 0, static_cast<float>(PixelsOf(view.x, scale_)), static_cast<float>(PixelsOf(view.y, scale_))},
    wholeLayout_{0, 0, PixelsOf(view.x, scale_), PixelsOf(view.y, scale_)},
    layerBudget_(Budget(kLayerBudget, scale_)), panBudget_(Budget(kPanBudget, scale_)) {
    painter_.SetCacheBudget(Budget(PicturePainter::kCacheBudget, scale_));
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The layout picture is opaque. In software, a format without alpha is the window's own, so showing the
    // picture is a plain scaled copy with no conversion.
    targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (software_) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888) targetFormat_ = SDL_PIXELFORMAT_RGB888;
    }
    const bool ownPixels = canvas && software_ && canvas->w == wholeLayout_.x1 && canvas->h == wholeLayout_.y1 &&
                           canvas->format->format == SDL_PIXELFORMAT_RGB888;
    if (ownPixels) {
        // The renderer's own output is the layout picture (its default target): pictures kept in its format.
        canvas_ = canvas;
        window_ = window;
        targetFormat_ = canvas->format->format;
        SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
        copies_ = std::make_unique<CanvasCopies>(renderer_, canvas_, Budget(CanvasCopies::kBudget, scale_));
        painter_.SetCopier(copies_.get());
    } else {
        target_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, wholeLayout_.x1, wholeLayout_.y1);
    }
    if (!Ready()) {
        Log::Write(std::string("Cannot create the layout picture: ") + SDL_GetError());
        return;
    }
    if (target_) {
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    }
    layersEnabled_ = software_;
    backdropEnabled_ = true;
}

Renderer::~Renderer() {
    FreeLayers();
    if (target_) SDL_DestroyTexture(target_);
}

void Renderer::FreeLayers() {
    FreeUnderlays();
    scaled_.Free();
    for (auto& [node, pan] : pans_) FreePan(pan);
    pans_.clear();
    panUses_.clear();
    for (auto& [node, layer] : layers_) SDL_DestroyTexture(layer.texture);
    layers_.clear();
    std::fill(tracks_.begin(), tracks_.end(), Track{});
    layerUses_.clear();
    pastUses_.clear();
    layerBytes_ = 0;
    FreeBackdrop();
    retained_ = false;  // what was drawn from layers is drawn directly from now on, which may differ a little
}

void Renderer::FreeBackdrop() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropCount_ = 0;
    backdropBytes_ = 0;
}

void Renderer::SetLayersEnabled(bool enabled) {
    layersEnabled_ = enabled;
    backdropEnabled_ = enabled;
    if (!enabled) FreeLayers();
}

void Renderer::TargetsLost() {
    painter_.ClearCache();
    if (copies_) copies_->Clear();
    FreeLayers();
    retained_ = false;
    outputStale_ = true;
}

Letterbox Renderer::OutputLetterbox() const {
    int w = 0, h = 0;
    if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox(w, h, view_);
}

bool Renderer::SetClip(const Rect& clip) {
    const Rect within = Intersect(clip, region_);
    if (Empty(within)) return false;
    if (SameRect(within, currentClip_)) return true;
    currentClip_ = within;
    const SDL_Rect r = WholePixels(within);
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void Renderer::Collect(Scene& scene) {
    items_.clear();
    spans_.clear();
    stack_.clear();
    // The walk meets the nodes in nearly the order of the last frame, and what a node keeps is scattered over
    // memory: asking for what the node a few places ahead used last time (only a hint, never read) hides most of
    // the walk's waiting for memory.
    hints_.swap(lastHints_);
    hints_.clear();
    scene.VisitVisible([this](Node& node) {
        if (hints_.size() + kHintsAhead < lastHints_.size()) Prefetch(lastHints_[hints_.size() + kHintsAhead]);
        // Drawing order is depth first, so the parent's frame is the last one still open on the stack.
        while (!stack_.empty() && stack_.back().node != node.Parent()) CloseSpan();
        Frame f;
        f.node = &node;
        Rect clip = layoutRect_;
        if (stack_.empty()) {
            // The root sits at the picture's centre, and every length is in the picture's pixels from here on.
            f.center = {layoutRect_.w / 2 + node.position.x * scale_, layoutRect_.h / 2 + node.position.y * scale_};
            f.scale = {node.scale.x * scale_, node.scale.y * scale_};
        } else {
            const Frame& parent = stack_.back();
            f.center = {parent.center.x + node.position.x * parent.scale.x,
                        parent.center.y + node.position.y * parent.scale.y};
            f.scale = {parent.scale.x * node.scale.x, parent.scale.y * node.scale.y};
            clip = parent.childClip;
            f.dimmed = parent.dimmed;
            f.pan = parent.pan;
            f.rel = {parent.rel.x + node.position.x * parent.scale.x, parent.rel.y + node.position.y * parent.scale.y};
        }
        if (node.movesWhole) {
            f.pan = &node;
            f.rel = {};
        }
        Image* image;
        Text* text;
        Effect* effect;
        Button* button;
        Toggle* toggle;
        node.GetEach(image, text, effect, button, toggle);
        f.dimmed = f.dimmed || (button && !button->interactable) || (!button && toggle && !toggle->interactable);
        KeepSlot(node.Slot());
        const void* drawn = image ? static_cast<const void*>(image) : text ? static_cast<const void*>(text) : effect;
        hints_.push_back({&node, node.Children().data(), drawn, &memos_[node.Slot()]});
        if (node.clipChildren) {
            const float w = std::fabs(node.size.x * f.scale.x), h = std::fabs(node.size.y * f.scale.y);
            f.childClip = Intersect(clip, {f.center.x - w / 2, f.center.y - h / 2, w, h});
        } else {
            f.childClip = clip;
        }
        f.span = spans_.size();
        spans_.push_back({&node, items_.size(), items_.size(), 0, f.center, node.movesWhole});
        AddItem(node, f, clip, image, text, effect);
        stack_.push_back(f);
    });
    while (!stack_.empty()) CloseSpan();
    HashPrefixes();
}

void Renderer::Prefetch(const Hint& hint) {
    const auto* node = static_cast<const char*>(hint.node);
    for (std::size_t at = 0; at < sizeof(Node); at += 64) __builtin_prefetch(node + at);
    __builtin_prefetch(hint.children);
    __builtin_prefetch(hint.drawn);
    const auto* memo = static_cast<const char*>(hint.memo);
    for (std::size_t at = 0; at < sizeof(Memo); at += 64) __builtin_prefetch(memo + at);
}

void Renderer::CloseSpan() {
    spans_[stack_.back().span].end = items_.size();
    stack_.pop_back();
}

void Renderer::HashPrefixes() {
    const std::size_t n = items_.size();
    prefixes_.resize(n + 1);
    if (powers_.size() < n + 1) {
        powers_.resize(n + 1);
        powers_[0] = 1;
        for (std::size_t i = 1; i <= n; ++i) powers_[i] = powers_[i - 1] * kHashBase;
    }
    prefixes_[0] = 0;
    for (std::size_t i = 0; i < n; ++i) prefixes_[i + 1] = prefixes_[i] * kHashBase + items_[i].hash;
    for (Span& s : spans_) s.hash = RangeHash(s.first, s.end);
}

std::uint64_t Renderer::RangeHash(std::size_t first, std::size_t end) const {
    Hasher h;
    h.Add(prefixes_[end] - prefixes_[first] * powers_[end - first]);
    h.Add(static_cast<std::uint64_t>(end - first));
    return h.Value();
}

void Renderer::AddItem(Node& node, const Frame& f, const Rect& clip, const Image* image, const Text* text,
                       const Effect* effect) {
    if (Empty(clip)) return;
    if (!image && !text && !effect) return;
    Memo& memo = memos_[node.Slot()];
    // A playing effect changes every frame: it is worked out each time and leaves the memo as it was.
    const bool playing = effect && effect->Playing();
    if (!playing && memo.valid && MemoHolds(memo, node, f, clip, image, text)) {
        if (!memo.drawn) return;
        Item& item = items_.emplace_back(memo.item);
        item.node = &node;
        item.pan = f.pan;
        item.rel = f.rel;
        return;
    }
    Item item;
    const bool drawn = MakeItem(node, f, clip, image, text, effect, item);
    if (!playing) {
        Remember(memo, node, f, clip, image, text);
        memo.drawn = drawn;
        if (drawn) memo.item = item;
    }
    if (drawn) items_.push_back(item);
}

bool Renderer::MemoHolds(const Memo& m, const Node& node, const Frame& f, const Rect& clip, const Image* image,
                         const Text* text) {
    if (m.center != f.center || m.scale != f.scale || m.size != node.size || m.rotation != node.rotation ||
        !SameRect(m.clip, clip) || m.dimmed != f.dimmed || m.image != image || m.text != text)
        return false;
    if (image && (m.tint != image->tint || m.fillMethod != static_cast<int>(image->fillMethod) ||
                  m.fillAmount != image->fillAmount || !(m.picture == image->picture)))
        return false;
    // A mesh that was never built (revision 0) may have been put there by hand: it is looked at every time.
    return !text || (text->mesh.revision != 0 && m.meshRevision == text->mesh.revision &&
                     m.glyphVertices == text->mesh.vertices.size() && m.fontSize == text->FontSize() &&
                     m.textEmpty == text->GetText().empty());
}

void Renderer::Remember(Memo& m, const Node& node, const Frame& f, const Rect& clip, const Image* image, const Text* text) {
    m.valid = true;
    m.center = f.center;
    m.scale = f.scale;
    m.size = node.size;
    m.rotation = node.rotation;
    m.clip = clip;
    m.dimmed = f.dimmed;
    m.image = image;
    if (image) {
        m.picture = image->picture;
        m.tint = image->tint;
        m.fillMethod = static_cast<int>(image->fillMethod);
        m.fillAmount = image->fillAmount;
    }
    m.text = text;
    if (text) {
        m.meshRevision = text->mesh.revision;
        m.glyphVertices = text->mesh.vertices.size();
        m.fontSize = text->FontSize();
        m.textEmpty = text->GetText().empty();
    }
}

bool Renderer::MakeItem(Node& node, const Frame& f, const Rect& clip, const Image* image, const Text* text,
                        const Effect* effect, Item& item) const {
    item.at = {f.center, node.size, f.scale, node.rotation, scale_};
    item.clip = clip;
    item.dimmed = f.dimmed;
    Hasher h;  // what the item draws; where it draws it is added at the end
    h.Add(f.scale);
    h.Add(node.rotation);
    h.Add(node.size);
    h.Add(clip);
    h.Add(static_cast<std::uint64_t>(f.dimmed));
    const float sx = std::fabs(f.scale.x), sy = std::fabs(f.scale.y);
    const float w = std::fabs(node.size.x * f.scale.x), hgt = std::fabs(node.size.y * f.scale.y);
    const Rect rect{f.center.x - w / 2, f.center.y - hgt / 2, w, hgt};
    Rect bounds{};
    Rect reach{};

    if (image && image->picture.shape != Shape::None && image->tint.a > 0) {
        Rect imageClip = clip;
        if (image->fillMethod != FillMethod::None) {
            // Progress bars: a horizontal fill grows from the left, a vertical one from the bottom.
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            Rect shown = rect;
            if (image->fillMethod == FillMethod::Horizontal) {
                shown.w *= fill;
            } else {
                shown.y += shown.h * (1 - fill);
                shown.h *= fill;
            }
            imageClip = Intersect(imageClip, shown);
        }
        if (!Empty(imageClip)) {
            item.image = image;
            item.imageClip = imageClip;
            // A GPU samples a clipped copy just as it samples the whole one; SDL's software copies do not.
            item.resamples = software_ && PicturePainter::ResamplesUnderClip(image->picture, item.at);
            const Picture& p = image->picture;
            h.Add(static_cast<std::uint64_t>(p.shape));
            h.Add(p.fill);
            h.Add(p.accent);
            h.Bytes(p.glyph.data(), p.glyph.size());
            h.Add(image->tint);
            h.Add(imageClip);
            const Rect covered = Turned(Grown(rect, PicturePainter::Overhang(p.shape) * std::max(sx, sy) + 2), f.center, node.rotation);
            bounds = Union(bounds, Intersect(covered, imageClip));
            reach = Union(reach, covered);
        }
    }

    if (text && !text->GetText().empty()) {
        const auto& vertices = text->mesh.vertices;
        if (!vertices.empty()) {
            item.text = text;
            h.Add(static_cast<std::uint64_t>(text->FontSize()));
            h.Add(static_cast<std::uint64_t>(text->mesh.atlasPage));
            h.Bytes(vertices.data(), vertices.size() * sizeof(GlyphVertex));
            float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
            for (const GlyphVertex& v : vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            y1 += std::max(1.5f, static_cast<float>(text->FontSize()) * 0.06f);  // the drop shadow
            const Rect covered = Turned({f.center.x + x0 * sx - 2, f.center.y + y0 * sy - 2, (x1 - x0) * sx + 4, (y1 - y0) * sy + 4},
                                        f.center, node.rotation);
            bounds = Union(bounds, Intersect(covered, clip));
            reach = Union(reach, covered);
        }
    }

    if (effect && effect->Playing()) {
        item.effect = effect;
        h.Add(static_cast<std::uint64_t>(effect->style));
        h.Add(effect->color);
        h.Add(effect->duration);
        h.Add(static_cast<std::uint64_t>(effect->loop));
        h.Add(effect->Elapsed());
        h.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(effect)));  // where its sparks fall
        // Every style stays within 1.6 times its radius of the centre, however it is turned (a node without a
        // size plays at 160).
        const Vec2 size = node.size.x > 0 && node.size.y > 0 ? node.size : Vec2{160, 160};
        const float radius = std::max(size.x, size.y) * 0.5f * 1.6f * std::max(sx, sy) + 4;
        const Rect covered{f.center.x - radius, f.center.y - radius, 2 * radius, 2 * radius};
        bounds = Union(bounds, Intersect(covered, clip));
        reach = Union(reach, covered);
    }

    if (!item.image && !item.text && !item.effect) return false;
    item.bounds = bounds;
    item.reach = reach;
    item.pan = f.pan;
    item.rel = f.rel;
    item.node = &node;
    item.look = h.Value();
    Hasher placed;
    placed.Add(item.look);
    placed.Add(f.center);
    item.hash = placed.Value();
    item.drawn = item.hash;
    if (item.image && !item.text && !item.effect) {
        // A picture prepared at its pixel size looks the same as long as that size, turn and place hold, however
        // its scale creeps between them.
        const PictureCache::CopyPlan plan = PictureCache::Plan(item.image->picture, item.at);
        if (plan.prepared) {
            const Picture& p = item.image->picture;
            Hasher d;
            d.Add(static_cast<std::uint64_t>(p.shape));
            d.Add(p.fill);
            d.Add(p.accent);
            d.Bytes(p.glyph.data(), p.glyph.size());
            d.Add(item.image->tint);
            d.Add(item.imageClip);
            d.Add(clip);
            d.Add(static_cast<std::uint64_t>(f.dimmed));
            d.Add(plan.size);
            d.Add(plan.scale);
            d.Add(plan.rotation);
            const Rect destination{plan.destination.x, plan.destination.y, plan.destination.w, plan.destination.h};
            d.Add(destination);
            item.drawn = d.Value();
            // It covers exactly its picture, in whole pixels.
            item.reach = Grown(destination, 2);
            item.bounds = Intersect(item.reach, item.imageClip);
        }
    }
    return true;
}

void Renderer::ChooseLayers() {
    layerUses_.clear();
    if (!layersEnabled_) return;
    // A layer holds the still start of a subtree: all of it, or the items before the first that keeps changing (a
    // pulsing button last in a dock, a counter in a bar), which are then drawn over it as they come.
    stillEnd_.resize(items_.size() + 1);
    stillEnd_[items_.size()] = items_.size();
    for (std::size_t i = items_.size(); i-- > 0;) stillEnd_[i] = items_[i].still ? stillEnd_[i + 1] : i;
    for (Span& s : spans_) {
        s.stillEnd = s.first;
        if (s.first == s.end) continue;
        Track& t = tracks_[s.node->Slot()];
        const bool consecutive = t.seen + 1 == frame_;
        t.stableFrames = t.hash == s.hash && consecutive ? t.stableFrames + 1 : 0;
        t.hash = s.hash;
        t.seen = frame_;
        if (s.end - s.first < kMinLayerItems) continue;
        // The whole subtree held still: each of its items, and the list of them (an item may have gone).
        if (t.stableFrames >= kStableFrames && stillEnd_[s.first] >= s.end) {
            s.stillEnd = s.end;
            s.stillHash = s.hash;
            continue;
        }
        // Its still start, once it has been the same for as long.
        const std::size_t end = std::min(stillEnd_[s.first], s.end);
        if (end - s.first < kMinLayerItems || end == s.end) continue;  // too little, or all of it, not yet for long
        const std::uint64_t stillHash = RangeHash(s.first, end);
        t.stillFrames = t.stillHash == stillHash && consecutive ? t.stillFrames + 1 : 0;
        t.stillHash = stillHash;
        if (t.stillFrames < kStableFrames) continue;
        s.stillEnd = end;
        s.stillHash = stillHash;
    }
    // The largest still starts of subtrees get a layer; their parts then need none, nor does the backdrop.
    std::size_t coveredEnd = backdropCount_;
    FindHeldUnderlays();
    auto inPan = [this](const Span& s) {
        for (const PanUse& u : panUses_)
            if (s.first < u.end && u.first < s.end) return true;
        return false;
    };
    // One layer is drawn at a time: none is started while another is being drawn (within it, or elsewhere while the
    // layers chosen around it may yet change).
    const Node* drawing = nullptr;
    for (const auto& [node, layer] : layers_)
        if (layer.texture && !layer.ready) drawing = node;
    for (const Span& s : spans_) {
        if (s.stillEnd == s.first || inPan(s)) continue;
        if (s.first < coveredEnd) {
            KeepInnerLayer(s);
            continue;
        }
        const auto kept = layers_.find(s.node);
        const bool same = kept != layers_.end() && kept->second.texture && kept->second.hash == s.stillHash;
        const bool current = same && kept->second.ready;
        if (!current && drawing && drawing != s.node) continue;
        // A layer started is finished, even where an underlay has come to hold it meanwhile.
        if (!same && !MayBuildUnderUnderlay(s)) continue;
        Layer& layer = layers_[s.node];
        if (!current) {
            const LayerStep step = DrawLayerPiece(s, layer);
            if (step == LayerStep::kNone && !layer.texture) layers_.erase(s.node);
            if (step == LayerStep::kPending) {
                layer.used = frame_;
                drawing = s.node;
            }
            if (drawing == s.node && step != LayerStep::kPending) drawing = nullptr;
            if (step != LayerStep::kReady) continue;
        }
        layer.used = frame_;
        layerUses_.push_back({s.first, s.stillEnd, &layer, s.node});
        coveredEnd = s.stillEnd;
    }
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.used == frame_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        layerBytes_ -= it->second.bytes;
        it = layers_.erase(it);
    }
    // A subtree not seen in this frame starts again from nothing when it is next seen (see `consecutive`).

    // A subtree drawn from a layer looks a shade different from the same subtree drawn directly: where one
    // starts or stops being used, that area is drawn again.
    for (const LayerUse& u : layerUses_) {
        auto [it, fresh] = pastUses_.try_emplace(u.node);
        if (fresh || it->second.hash != u.layer->hash) {
            if (!fresh) AddDamage(it->second.area);
            AddDamage(u.layer->area);
        }
        it->second = {u.layer->hash, u.layer->area, frame_};
    }
    for (auto it = pastUses_.begin(); it != pastUses_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        AddDamage(it->second.area);
        it = pastUses_.erase(it);
    }
}

void Renderer::FindHeldUnderlays() {
    heldUnderlays_.clear();
    for (const Underlay& u : underlays_) {
        if (u.area.Area() * 8 <= wholeLayout_.Area()) continue;
        // The underlay ends at the item it ended at, wherever it is now; or, when that is gone, at one of its
        // siblings (a pooled list's rows): not before the first of them.
        std::size_t end = items_.size();
        if (u.endNode) {
            if (EndShown(u)) {
                end = pasts_[u.endSlot].index;
            } else {
                end = 0;
                while (end < items_.size() && items_[end].node->Parent() != u.endParent) ++end;
                if (end == items_.size()) continue;
            }
        }
        heldUnderlays_.push_back({u.area, end});
    }
}

bool Renderer::MayBuildUnderUnderlay(const Span& span) {
    const std::uint32_t slot = span.node->Slot();
    if (slot >= skippedAt_.size()) skippedAt_.resize(static_cast<std::size_t>(slot) + 1, 0);
    if (UnderHeldUnderlay(span)) {
        skippedAt_[slot] = frame_;
        return false;
    }
    // The layers left out under an underlay are drawn once it is gone, one a frame, not all in the frame it goes.
    if (skippedAt_[slot] == 0 || skippedAt_[slot] + kSettledFrames < frame_) return true;
    if (owedBuiltAt_ == frame_) return false;
    owedBuiltAt_ = frame_;
    skippedAt_[slot] = 0;
    return true;
}

bool Renderer::UnderHeldUnderlay(const Span& span) const {
    Rect reach{};
    for (std::size_t i = span.first; i < span.stillEnd; ++i) {
        // A picture that is resampled would have to be drawn whole wherever the underlay is patched over it, unless
        // the layer of a subtree within holds it still (copied in exact parts).
        if (items_[i].resamples && !InCurrentLayer(i)) return false;
        reach = Union(reach, items_[i].bounds);
    }
    const Box box = damage::Within(damage::Around(reach, 0), wholeLayout_);
    for (const auto& [area, end] : heldUnderlays_)
        if (area.Holds(box) && span.stillEnd <= end) return true;
    return false;
}

bool Renderer::InCurrentLayer(std::size_t i) const {
    for (const Span& s : spans_) {
        if (s.first > i) break;
        if (i >= s.stillEnd) continue;
        const auto it = layers_.find(s.node);
        if (it != layers_.end() && it->second.ready && it->second.hash == s.stillHash) return true;
    }
    return false;
}

int Renderer::LayerCount() const {
    return static_cast<int>(std::count_if(layers_.begin(), layers_.end(), [](const auto& l) { return l.second.ready; }));
}

bool Renderer::KeepInnerLayer(const Span& span) {
    const auto it = layers_.find(span.node);
    if (it == layers_.end() || !it->second.ready || !it->second.resamples || it->second.hash != span.stillHash) return false;
    it->second.used = frame_;
    return true;
}

int Renderer::SettleRows(SDL_Texture* texture, int w, int h, int top, int rows, TileRuns& tiles) {
    // A strip at a time: a picture as large as the screen and more needs no second copy of itself in memory,
    // unless we blend it ourselves.
    const int end = std::min(h, top + rows);
    for (; top < end; top += kSettleStripRows) {
        const int strip = std::min(kSettleStripRows, h - top);
        strip_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(strip));
        const SDL_Rect r{0, top, w, strip};
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, strip_.data(), w * 4);
        Unpremultiply(strip_);
        tiles.AddRows(strip_, w, top, strip);
        SDL_UpdateTexture(texture, &r, strip_.data(), w * 4);
    }
    return std::min(top, h);
}

void Renderer::StartPicture(SDL_Texture* texture, Color floor) {
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {-1, -1, -1, -1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, floor.r, floor.g, floor.b, floor.a);
    SDL_RenderClear(renderer_);
}

void Renderer::BackToLayout() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = layoutRect_;
}

bool Renderer::StartLayer(const Span& span, Layer& layer) {
    Rect area{};
    bool resamples = false;
    for (std::size_t i = span.first; i < span.stillEnd; ++i) {
        area = Union(area, items_[i].bounds);
        resamples = resamples || items_[i].resamples;
    }
    area = Intersect(area, layoutRect_);
    const float x0 = std::floor(area.x), y0 = std::floor(area.y);
    const int w = static_cast<int>(std::ceil(area.x + area.w) - x0), h = static_cast<int>(std::ceil(area.y + area.h) - y0);
    if (w <= 0 || h <= 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (layerBytes_ - (layer.texture ? layer.bytes : 0) + bytes > layerBudget_) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return false;
    if (layer.texture) {
        SDL_DestroyTexture(layer.texture);
        layerBytes_ -= layer.bytes;
    }
    ++layersBuilt_;
    StartPicture(texture, Color{0, 0, 0, 0});
    BackToLayout();
    layer.texture = texture;
    layer.hash = span.stillHash;
    layer.area = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    layer.bytes = bytes;
    layer.drawn = 0;
    layer.settled = 0;
    layer.ready = false;
    layer.resamples = resamples;
    layer.tiles.Clear();
    if (canvas_) layer.tiles.KeepPixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    layerBytes_ += bytes;
    return true;
}

std::int64_t Renderer::LayerWork(const Item& item, const Rect& area) {
    const Rect in = Intersect(item.bounds, area);
    const std::int64_t pixels = Empty(in) ? 0 : static_cast<std::int64_t>(in.w * in.h);
    const std::int64_t weight = item.text && !item.image ? kTextWork : item.resamples || item.effect ? kResampledWork : 1;
    return std::max(kMinItemWork, pixels * weight);
}

Renderer::LayerStep Renderer::DrawLayerPiece(const Span& span, Layer& layer) {
    const std::int64_t budget = LayerWorkBudget();
    const bool started = layer.texture && !layer.ready && layer.hash == span.stillHash;
    if (!started) {
        if (layerWork_ >= budget || !StartLayer(span, layer)) return LayerStep::kNone;
        layerWork_ += static_cast<std::int64_t>(layer.area.w * layer.area.h);  // a new picture, cleared
    }
    const int w = static_cast<int>(layer.area.w), h = static_cast<int>(layer.area.h);
    SDL_SetRenderTarget(renderer_, layer.texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = {-1, -1, -1, -1};
    // The items are drawn in layout coordinates through a view that starts at the layer's corner: the renderer
    // rounds every position just as it does in the layout picture, and only then moves it by whole pixels.
    const int left = static_cast<int>(layer.area.x), top = static_cast<int>(layer.area.y);
    const SDL_Rect view{-left, -top, left + w, top + h};
    SDL_RenderSetViewport(renderer_, &view);
    const std::size_t count = span.stillEnd - span.first;
    for (; layer.drawn < count; ++layer.drawn) {
        const Item& item = items_[span.first + layer.drawn];
        const std::int64_t work = LayerWork(item, layer.area);
        if (layerWork_ > 0 && layerWork_ + work > budget) break;
        DrawItem(item);
        layerWork_ += work;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (layer.drawn == count && layer.settled < h) {
        // Whole strips, as many as the budget leaves (one at least, when this frame has done nothing else yet).
        const std::int64_t stripWork = kSettleWork * w * kSettleStripRows;
        std::int64_t strips = std::max<std::int64_t>(0, (budget - layerWork_) / stripWork);
        if (strips == 0 && layerWork_ == 0) strips = 1;
        const int rows = static_cast<int>(std::min<std::int64_t>(strips * kSettleStripRows, h));
        const int from = layer.settled;
        if (rows > 0) layer.settled = SettleRows(layer.texture, w, h, from, rows, layer.tiles);
        layerWork_ += kSettleWork * w * (layer.settled - from);
    }
    BackToLayout();
    if (layer.settled < h) return LayerStep::kPending;
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    layer.ready = true;
    return LayerStep::kReady;
}

// An unturned flat rectangle of one opaque colour that covers `area`.
bool Renderer::OpaqueFloor(const Item& item, const Rect& area) {
    if (!item.image || item.text || item.effect || item.at.rotation != 0 || item.dimmed) return false;
    const Picture& p = item.image->picture;
    if (p.shape != Shape::Rect || p.fill.a != 255 || item.image->tint.a != 255) return false;
    const float w = item.at.size.x * std::fabs(item.at.scale.x), h = item.at.size.y * std::fabs(item.at.scale.y);
    const Rect r{item.at.center.x - w / 2, item.at.center.y - h / 2, w, h};
    return SameRect(Intersect(r, area), area);
}

void Renderer::FreePan(Pan& pan) {
    if (pan.texture) SDL_DestroyTexture(pan.texture);
    panBytes_ -= pan.bytes;
    pan.texture = nullptr;
    pan.ready = false;
    pan.bytes = 0;
    pan.tiles.Clear();
    pan.pixels = {};
    pan.looks.clear();
    pan.area = {};
}

std::uint64_t Renderer::RelativeLook(const Item& item) const {
    Hasher h;
    h.Add(item.look);
    h.Add(item.rel);
    return h.Value();
}

void Renderer::ChoosePans() {
    panUses_.clear();
    // At most one picture is made a frame: the skies' take 5 to 15 ms each, and a drag's first frames would make
    // them all at once.
    bool made = false;
    for (const Span& s : spans_) {
        if (!layersEnabled_) break;
        if (!s.moves || s.first == s.end) continue;
        if (!panUses_.empty() && s.first < panUses_.back().end) continue;  // inside a pan drawn from its picture
        auto [it, fresh] = pans_.try_emplace(s.node);
        Pan& pan = it->second;
        const bool moved = !fresh && pan.seen + 1 == frame_ && (pan.lastCenter.x != s.center.x || pan.lastCenter.y != s.center.y);
        const Vec2 motion = moved ? s.center - pan.lastCenter : Vec2{};
        pan.lastCenter = s.center;
        pan.seen = frame_;
        // A moving subtree is drawn from its picture, and it still is for a moment after it stops: a finger resting
        // during a drag costs nothing then, and the exact drawing waits until the subtree has held still a while.
        if (moved) {
            pan.stillFrames = 0;
        } else if (pan.ready) {
            ++pan.stillFrames;
        }
        const bool held = !moved && pan.ready && pan.shownFrame + 1 == frame_ && pan.stillFrames <= kHoldFrames;
        if (!moved && !held) {
            pan.lastLooks.clear();
            if (s.node->travel) {
                made = (!made && MakePanAhead(s, pan)) || made;
            } else if (pan.ready && pan.stillFrames > kKeepFrames) {
                FreePan(pan);
            }
            continue;
        }
        PanLooks(s, false);
        // What held still relative to the centre since the last frame may go into a new picture.
        const std::size_t still = static_cast<std::size_t>(
            std::mismatch(looks_.begin(), looks_.end(), pan.lastLooks.begin(), pan.lastLooks.end()).first - looks_.begin());
        if (moved) pan.lastLooks.assign(looks_.begin(), looks_.end());
        // A picture begun in advance is finished at once.
        if (moved && !pan.ready && pan.texture && !made && LooksHold(pan.looks, looks_))
            made = DrawPanPiece(s, pan, std::numeric_limits<std::int64_t>::max());
        bool usable = pan.ready && LooksHold(pan.looks, looks_);
        if (usable) {
            // What of its items is on screen must be in the picture.
            Rect onScreen{};
            for (std::size_t i = s.first; i < s.first + pan.looks.size(); ++i) onScreen = Union(onScreen, items_[i].bounds);
            const Rect there{s.center.x + pan.area.x, s.center.y + pan.area.y, pan.area.w, pan.area.h};
            usable = Empty(onScreen) || SameRect(Intersect(onScreen, there), onScreen);
        }
        // A held subtree whose picture no longer holds is drawn directly: its picture is made only while it moves.
        if (!usable && (held || made || still < kMinLayerItems || !(made = BuildPan(s, still, motion, pan)))) continue;
        const int x = static_cast<int>(std::lround(s.center.x + pan.area.x)), y = static_cast<int>(std::lround(s.center.y + pan.area.y));
        panUses_.push_back({s.first, s.first + pan.looks.size(), &pan, x, y});
        pan.usedFrame = frame_;
        pan.at = {static_cast<float>(x), static_cast<float>(y), pan.area.w, pan.area.h};
    }
    // Where a picture was shown or is shown now is drawn again, unless the same picture lands on the same pixels
    // as in the last frame. Once a subtree no longer moves, it is drawn directly again, exactly where it lies.
    for (auto& [node, pan] : pans_) {
        const bool before = pan.shownFrame + 1 == frame_, now = pan.usedFrame == frame_;
        pan.landsAsBefore = before && now && SameRect(pan.shown, pan.at) && pan.shownBuild == pan.build;
        if (pan.landsAsBefore) {
            pan.shownFrame = frame_;
            continue;
        }
        if (before) AddDamage(pan.shown);
        if (!now) continue;
        AddDamage(pan.at);
        pan.shown = pan.at;
        pan.shownBuild = pan.build;
        pan.shownFrame = frame_;
    }
    AddMovedItemsDamage();
    for (auto it = pans_.begin(); it != pans_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        FreePan(it->second);
        it = pans_.erase(it);
    }
}

void Renderer::AddMovedItemsDamage() {
    // Both lists are in drawing order.
    std::size_t use = 0;
    for (const MovedItem& m : movedItems_) {
        while (use < panUses_.size() && panUses_[use].end <= m.index) ++use;
        const bool held = use < panUses_.size() && panUses_[use].first <= m.index && panUses_[use].pan->landsAsBefore;
        if (held) continue;  // drawn from the same picture on the same pixels as in the last frame
        AddDamage(m.before);
        AddDamage(items_[m.index].bounds);
    }
}

Rect Renderer::TravelView(const Rect& travel) const {
    // At a centre moved by t, the screen shows what lies at the layout moved by -t: all of those, for t in `travel`,
    // and a pixel more all round for the rounding of where the picture lands.
    const Rect t{travel.x * scale_, travel.y * scale_, travel.w * scale_, travel.h * scale_};
    return {-(t.x + t.w) - 1, -(t.y + t.h) - 1, layoutRect_.w + t.w + 2, layoutRect_.h + t.h + 2};
}

void Renderer::PanLooks(const Span& span, bool stillOnly) {
    // The items it can hold: drawn whole (no clip of their own), and no effect (those change every frame).
    looks_.clear();
    for (std::size_t i = span.first; i < span.end; ++i) {
        const Item& item = items_[i];
        if (item.pan != span.node || !SameRect(item.clip, layoutRect_) || (item.image && !SameRect(item.imageClip, layoutRect_)) ||
            item.effect || (stillOnly && !item.still))
            break;
        looks_.push_back(RelativeLook(item));
    }
}

bool Renderer::LooksHold(const std::vector<std::uint64_t>& looks, const std::vector<std::uint64_t>& now) {
    return looks.size() <= now.size() && std::equal(looks.begin(), looks.end(), now.begin());
}

bool Renderer::MakePanAhead(const Span& span, Pan& pan) {
    // Nothing it holds changed since it was last found to hold them: the common case, a still map, costs no look.
    const std::size_t held = span.first + pan.looks.size();
    if (pan.ready && !pan.looks.empty() && held <= span.end && RangeHash(span.first, held) == pan.heldHash) return false;
    PanLooks(span, false);
    const bool holds = !pan.looks.empty() && LooksHold(pan.looks, looks_);
    if (pan.ready && holds) {  // kept while its items stay as they are
        pan.heldHash = RangeHash(span.first, held);
        return false;
    }
    if (!pan.ready && pan.texture && holds) {
        DrawPanPiece(span, pan, LayerWorkBudget());
        return true;
    }
    if (pan.ready || pan.texture) FreePan(pan);
    // A new one holds only what has been the same for a while: a picture of what keeps changing would not last.
    PanLooks(span, true);
    if (looks_.size() < kMinLayerItems || layerWork_ >= LayerWorkBudget() || !StartPan(span, looks_.size(), {}, pan))
        return false;
    DrawPanPiece(span, pan, LayerWorkBudget());
    return true;
}

bool Renderer::BuildPan(const Span& span, std::size_t count, Vec2 motion, Pan& pan) {
    return StartPan(span, count, motion, pan) && DrawPanPiece(span, pan, std::numeric_limits<std::int64_t>::max());
}

bool Renderer::StartPan(const Span& span, std::size_t count, Vec2 motion, Pan& pan) {
    // Around what is on screen, as far as its items reach, in whole pixels relative to the subtree's centre: all it
    // can show wherever it may go, when that is known and fits the budget, or else a margin around the screen. The
    // margin lies behind the way it moves, where what comes into view next is: it can go on twice as far as with
    // the margin all round before its picture must be made again.
    Rect reach{};
    for (std::size_t i = span.first; i < span.first + count; ++i) reach = Union(reach, items_[i].reach);
    const float m = std::round(static_cast<float>(kPanMargin) * scale_);
    auto behind = [m](float way) { return way > 0 ? 2 * m : way < 0 ? 0 : m; };
    const Rect margin{-behind(motion.x), -behind(motion.y), layoutRect_.w + 2 * m, layoutRect_.h + 2 * m};
    float x0 = 0, y0 = 0;
    int w = 0, h = 0;
    auto place = [&](const Rect& view) {
        const Rect extent = Intersect(reach, view);
        x0 = std::floor(extent.x - span.center.x), y0 = std::floor(extent.y - span.center.y);
        w = static_cast<int>(std::ceil(extent.x + extent.w - span.center.x) - x0);
        h = static_cast<int>(std::ceil(extent.y + extent.h - span.center.y) - y0);
        const std::size_t bytes = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4;
        return w > 0 && h > 0 && panBytes_ - pan.bytes + bytes <= panBudget_;
    };
    const std::optional<Rect>& travel = span.node->travel;
    if (!(travel && place(TravelView(*travel))) && !place(margin)) return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // Over an opaque floor (the night behind a sky) the picture is opaque: it is drawn just as the layout picture
    // is, in its format, and copied as it is.
    const bool opaque = OpaqueFloor(items_[span.first], {span.center.x + x0, span.center.y + y0, static_cast<float>(w),
                                                          static_cast<float>(h)});
    if (!pan.texture || static_cast<int>(pan.area.w) != w || static_cast<int>(pan.area.h) != h || pan.opaque != opaque) {
        FreePan(pan);
        pan.texture = SDL_CreateTexture(renderer_, opaque ? targetFormat_ : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                                        SDL_TEXTUREACCESS_TARGET, w, h);
        if (!pan.texture) return false;
        pan.bytes = bytes;
        panBytes_ += bytes;
        pan.opaque = opaque;
    }
    pan.area = {x0, y0, static_cast<float>(w), static_cast<float>(h)};
    StartPicture(pan.texture, Color{0, 0, 0, 0});
    BackToLayout();
    pan.ready = false;
    pan.drawn = 0;
    pan.settled = 0;
    pan.tiles.Clear();
    pan.pixels.clear();
    if (canvas_) {
        if (opaque) pan.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        else pan.tiles.KeepPixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }
    pan.looks.assign(looks_.begin(), looks_.begin() + static_cast<std::ptrdiff_t>(count));
    layerWork_ += bytes / 4;  // a new picture, cleared
    return true;
}

bool Renderer::DrawPanPiece(const Span& span, Pan& pan, std::int64_t budget) {
    const int w = static_cast<int>(pan.area.w), h = static_cast<int>(pan.area.h);
    SDL_SetRenderTarget(renderer_, pan.texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Each item is drawn where it lies relative to the subtree's centre, the picture's corner at (x0, y0).
    region_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    currentClip_ = {-1, -1, -1, -1};
    const Rect there{span.center.x + pan.area.x, span.center.y + pan.area.y, pan.area.w, pan.area.h};
    for (; pan.drawn < pan.looks.size(); ++pan.drawn) {
        Item item = items_[span.first + pan.drawn];
        const std::int64_t work = LayerWork(item, there);
        if (layerWork_ > 0 && layerWork_ + work > budget) break;
        item.at.center = {item.rel.x - pan.area.x, item.rel.y - pan.area.y};
        item.clip = item.imageClip = region_;
        DrawItem(item);
        layerWork_ += work;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (pan.drawn == pan.looks.size() && pan.settled < h) {
        // Whole strips, as many as the budget leaves (one at least, when this frame has done nothing else yet).
        const std::int64_t stripWork = kSettleWork * w * kSettleStripRows;
        std::int64_t strips = std::max<std::int64_t>(0, (budget - layerWork_) / stripWork);
        if (strips == 0 && layerWork_ == 0) strips = 1;
        const int rows = static_cast<int>(std::min<std::int64_t>(strips * kSettleStripRows, h));
        const int from = pan.settled;
        if (rows > 0) pan.settled = pan.opaque ? ReadRows(w, h, from, rows, pan.pixels) : SettleRows(pan.texture, w, h, from, rows, pan.tiles);
        layerWork_ += kSettleWork * w * (pan.settled - from);
    }
    if (pan.settled >= h) FinishPan(pan);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    region_ = layoutRect_;
    currentClip_ = layoutRect_;
    return pan.ready;
}

int Renderer::ReadRows(int w, int h, int top, int rows, std::vector<std::uint32_t>& pixels) {
    const int end = std::min(h, top + rows);
    if (pixels.empty()) return end;  // drawn without a canvas: copied from its texture
    const SDL_Rect r{0, top, w, end - top};
    if (SDL_RenderReadPixels(renderer_, &r, targetFormat_, pixels.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(w), w * 4) != 0)
        pixels = {};
    return end;
}

void Renderer::FinishPan(Pan& pan) {
    SDL_SetTextureBlendMode(pan.texture, pan.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    pan.ready = true;
    if (canvas_ && (!pan.opaque || !pan.pixels.empty())) {
        // It is drawn from its kept pixels: the texture it was drawn in is not needed until it is made again.
        SDL_DestroyTexture(pan.texture);
        pan.texture = nullptr;
    }
    ++pan.build;
    ++pansBuilt_;
}

void Renderer::AddDamage(const Rect& r) {
    if (Empty(r)) return;
    // Two pixels more all round: soft edges and the rounding of where pictures land.
    const Box b = damage::Within(damage::Around(r, 2), wholeLayout_);
    if (!b.Empty()) damage_.push_back(b);
}

void Renderer::FindDamage() {
    damage_.clear();
    movedItems_.clear();
    underlaidItems_ = 0;
    // An item that appeared, went or changed needs drawing again where it was and where it is; one that stayed
    // the same needs nothing, unless the drawing order changed around it.
    bool ordered = true;
    bool matched = false;
    std::size_t lastIndex = 0;
    nowSlots_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        Past& p = pasts_[item.node->Slot()];
        nowSlots_.push_back(item.node->Slot());
        // A slot whose node is gone and was handed to a new one counts as that node changing: its last item is
        // drawn over unless the new one draws the very same.
        const bool fresh = p.seen == 0 || p.seen + 1 != frame_;
        if (fresh) {
            AddDamage(item.bounds);
            p.stableFrames = p.lastRun = 0;
            p.changed = false;
        } else {
            if (matched && p.index < lastIndex) ordered = false;
            matched = true;
            lastIndex = p.index;
            // Still means unchanged in every respect; what moved without changing a pixel needs no drawing.
            CountRun(p.hash == item.hash, p.stableFrames, p.lastRun);
            p.changed = p.changed || p.hash != item.hash;
            if (p.drawn != item.drawn) {
                // In a moving subtree, what its picture holds is drawn again only if the picture lands elsewhere.
                if (item.pan) {
                    movedItems_.push_back({i, p.bounds});
                } else {
                    AddDamage(p.bounds);
                    AddDamage(item.bounds);
                }
            }
        }
        p.hash = item.hash;
        p.drawn = item.drawn;
        p.bounds = item.bounds;
        p.index = i;
        p.seen = frame_;
        item.stableFrames = p.stableFrames;
        item.still = Still(p.stableFrames, p.lastRun);
        item.freshStill = !p.changed && p.stableFrames >= kFreshStillFrames;
    }
    for (std::uint32_t slot : pastSlots_) {
        Past& p = pasts_[slot];
        if (p.seen + 1 == frame_) AddDamage(p.bounds);  // gone since the last frame
    }
    pastSlots_.swap(nowSlots_);
    if (!retained_ || !ordered) damage_.assign(1, wholeLayout_);
}

void Renderer::ChooseBackdrop() {
    if (!backdropEnabled_) return;
    const bool valid = backdrop_ && backdropCount_ <= items_.size() && RangeHash(0, backdropCount_) == backdropHash_;
    std::size_t still = 0;
    while (still < items_.size() && (items_[still].still || items_[still].freshStill)) ++still;
    // A backdrop that still holds is kept; it grows when more items behind it stayed still, at most once in a while.
    std::size_t wanted = valid ? backdropCount_ : 0;
    const bool mayGrow = !valid || frame_ >= backdropBuilt_ + static_cast<std::uint64_t>(kStableFrames);
    if (still >= kMinLayerItems && still > wanted && mayGrow) wanted = still;
    if (valid && wanted == backdropCount_) return;
    if (!backdrop_ && wanted < kMinLayerItems) return;
    // The backdrop gives the same pixels as drawing its items, but the whole picture is drawn again anyway when
    // it changes, which is seldom: nothing then depends on how exactly the same they are.
    damage_.assign(1, wholeLayout_);
    if (wanted < kMinLayerItems || !BuildBackdrop(wanted)) FreeBackdrop();
}

bool Renderer::BuildBackdrop(std::size_t count) {
    const int w = wholeLayout_.x1, h = wholeLayout_.y1;
    if (!backdrop_) {
        backdrop_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop_) return false;
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        backdropBytes_ = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    StartPicture(backdrop_, kBackground);
    // Drawn just as the layout picture would be, so that copying it gives the very same pixels.
    for (std::size_t i = 0; i < count; ++i)
        if (!Empty(items_[i].bounds)) DrawItem(items_[i]);
    BackToLayout();
    backdropCount_ = count;
    backdropHash_ = RangeHash(0, count);
    backdropBuilt_ = frame_;
    return true;
}

void Renderer::Draw(Scene& scene) {
    if (!Ready()) return;
    ++frame_;
    painter_.BeginFrame();
    if (copies_) copies_->BeginFrame();
    Collect(scene);
    region_ = layoutRect_;
    FindDamage();
    layerWork_ = 0;  // pictures made in advance and layers share the frame's budget
    ChoosePans();
    ChooseBackdrop();
    ChooseLayers();
    scaled_.Choose();
    Redraw();
}

void Renderer::GrowDamage() {
    // A picture that SDL resamples as it copies it must be drawn whole or not at all: where a clip cuts it, its
    // pixels shift by a fraction of one. Overlapping areas become one, so no pixel is drawn twice.
    std::vector<Box>& whole = whole_;
    whole.clear();
    std::size_t use = 0, pan = 0;
    for (std::size_t i = backdropCount_; i < items_.size(); ++i) {
        if (pan < panUses_.size() && panUses_[pan].first == i) {
            i = panUses_[pan++].end - 1;
            continue;
        }
        if (use < layerUses_.size() && layerUses_[use].first == i) {
            i = layerUses_[use++].end - 1;
            continue;
        }
        const Item& item = items_[i];
        if (!item.resamples || Empty(item.bounds)) continue;
        whole.push_back(damage::Around(item.bounds, 1));
    }
    scaled_.AddWhole(whole);
    damage::Settle(damage_, whole, kWholeShare, wholeLayout_);
}

void Renderer::Redraw() {
    redrawnPixels_ = 0;
    underlaysUsed_ = 0;
    GrowDamage();
    if (damage_.empty()) {
        lastDamage_.clear();
        return;
    }
    SDL_SetRenderTarget(renderer_, target_);
    for (const Box& box : damage_) {
        DrawRegion(box);
        redrawnPixels_ += box.Area();
    }
    lastDamage_.assign(damage_.begin(), damage_.end());
    DropUnusedUnderlays();
    region_ = layoutRect_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    currentClip_ = layoutRect_;
    retained_ = true;
    unshown_.insert(unshown_.end(), damage_.begin(), damage_.end());
    if (unshown_.size() > kMaxUnshown) unshown_.assign(1, wholeLayout_);
}

template <class OnLayer, class OnItem>
std::size_t Renderer::WalkLayered(std::size_t first, std::size_t end, OnLayer onLayer, OnItem onItem) const {
    std::size_t use = 0;
    for (std::size_t i = first; i < end; ++i) {
        while (use < layerUses_.size() && layerUses_[use].end <= i) ++use;
        if (use < layerUses_.size() && layerUses_[use].first == i && layerUses_[use].end <= end) {
            if (!onLayer(layerUses_[use])) return i;
            i = layerUses_[use].end - 1;
            continue;
        }
        if (!onItem(i)) return i;
    }
    return end;
}

std::size_t Renderer::UnderlayEnd(const Box& area, std::int64_t changing) const {
    const Rect a = RectOf(area);
    std::size_t use = 0, pan = 0;
    std::int64_t changed = 0;
    for (std::size_t i = backdropCount_; i < items_.size(); ++i) {
        // A layer's picture goes in whole (its hash says when it changes); a moving pan ends it where it reaches it.
        while (use < layerUses_.size() && layerUses_[use].end <= i) ++use;
        while (pan < panUses_.size() && panUses_[pan].end <= i) ++pan;
        if (use < layerUses_.size() && layerUses_[use].first == i) {
            i = layerUses_[use].end - 1;
            continue;
        }
        if (pan < panUses_.size() && panUses_[pan].first <= i) {
            const PanUse& u = panUses_[pan];
            if (!Empty(Intersect({static_cast<float>(u.x), static_cast<float>(u.y), u.pan->area.w, u.pan->area.h}, a))) return i;
        }
        const Item& item = items_[i];
        if (item.stableFrames != 0) continue;
        const Rect in = Intersect(item.bounds, a);
        if (Empty(in)) continue;
        changed += static_cast<std::int64_t>(in.w * in.h);
        if (changed > changing) return i;
    }
    return items_.size();
}

std::uint64_t Renderer::BackdropKey() const { return backdrop_ ? backdropHash_ ^ backdropBuilt_ : 0; }

std::uint64_t Renderer::UnderlayHash(const Box& area, std::size_t end) const {
    const Rect a = RectOf(area);
    Hasher h;
    h.Add(static_cast<std::uint64_t>(end));
    h.Add(static_cast<std::uint64_t>(backdropCount_));
    h.Add(BackdropKey());
    WalkLayered(
        backdropCount_, end,
        [&](const LayerUse& u) {
            if (!Empty(Intersect(u.layer->area, a))) {
                h.Add(static_cast<std::uint64_t>(u.first));
                h.Add(u.layer->hash);
                h.Add(u.layer->area);
            }
            return true;
        },
        [&](std::size_t i) {
            if (!Empty(Intersect(items_[i].bounds, a))) {
                h.Add(static_cast<std::uint64_t>(i));
                h.Add(items_[i].hash);
            }
            return true;
        });
    return h.Value();
}

void Renderer::UnderlayLooks(const Box& area, std::size_t end, std::vector<UnderLook>& looks) const {
    // Item by item, those in layers too: where one item of a layer changes, or the layer is let go of and its items
    // are drawn directly, only what changed is drawn again (a pixel comes out alike from a layer and drawn directly,
    // to a shade).
    const Rect a = RectOf(area);
    looks.clear();
    for (std::size_t i = backdropCount_; i < end; ++i) {
        const Item& item = items_[i];
        // A picture that is resampled must be drawn whole, so it counts as all it may cover.
        if (!Empty(Intersect(item.bounds, a)))
            looks.push_back({item.node, item.node->Slot(), item.hash, item.resamples ? item.reach : item.bounds});
    }
}

const Renderer::Underlay* Renderer::FindUnderlay(const Box& box) {
    if (!backdropEnabled_) return nullptr;
    for (Underlay& u : underlays_) {
        // In software a small area is not drawn from a large picture that it would first have to bring up to date.
        const bool largeForIt = u.area.Area() * 8 > wholeLayout_.Area() && box.Area() * 8 <= wholeLayout_.Area();
        if (!u.area.Holds(box) || (layersEnabled_ && largeForIt)) continue;
        const bool same = UnderlayEnd(u.area) >= u.end && UnderlayHash(u.area, u.end) == u.hash;
        // Patched only in software: a GPU draws the area again in fewer calls than it patches and copies a picture.
        if (!same && (!layersEnabled_ || !PatchUnderlay(u))) {
            u.lapsed = true;
            continue;
        }
        u.lapsed = false;
        GrowUnderlay(u);
        u.used = frame_;
        underlaidItems_ = std::max(underlaidItems_, u.end);
        return &u;
    }
    // Only an area drawn again in the last frame too is worth a picture: a pulse, a twinkle, a running counter; or
    // one that a bouncing panel will be drawn over again in the frames to come. One found not worth it (nothing but
    // the backdrop under it) is not looked at again for a while.
    for (const auto& [area, when] : refusedUnderlays_)
        if (area.Holds(box) && when + kStableFrames > frame_) return nullptr;
    bool again = layersEnabled_ && scaled_.Reaches(box);
    for (const Box& last : lastDamage_) again = again || last.Overlaps(box);
    return again ? BuildUnderlay(box) : nullptr;
}

void Renderer::GrowUnderlay(Underlay& u) {
    // A large underlay takes in what is drawn over it once that has held still since the last frame (a pop-up's mask,
    // the frame after it appeared), up to the first item that changed: drawn into it once instead of in every frame.
    if (!layersEnabled_ || u.area.Area() * 8 <= wholeLayout_.Area()) return;
    const Rect a = RectOf(u.area);
    std::size_t pan = 0;
    // What a clipping node holds (a list's rows) is what scrolls: it is left out, so that a drag which starts again
    // finds the underlay as it was instead of drawing it whole again.
    const std::size_t end = WalkLayered(
        u.end, items_.size(), [&](const LayerUse& l) { return !Scrolls(l.first); },
        [&](std::size_t i) {
            const Item& item = items_[i];
            while (pan < panUses_.size() && panUses_[pan].end <= i) ++pan;
            if (pan < panUses_.size() && panUses_[pan].first <= i) return false;
            if (item.stableFrames == 0 || Scrolls(i)) return false;
            // A resampled picture cut by the underlay's edge would be cut where the frame is not.
            return !item.resamples || Empty(Intersect(item.bounds, a)) || u.area.Holds(damage::Around(item.bounds, 1));
        });
    if (end == u.end) return;
    const std::size_t from = u.end;
    EndUnderlay(u, end);
    DrawUnderlay(u, u.area, from);
    UnderlayLooks(u.area, u.end, u.looks);
    u.hash = UnderlayHash(u.area, u.end);
}

template <class Held>
std::size_t Renderer::PatchedEnd(const Underlay& u, Held held) const {
    if (!u.endNode) return items_.size();
    const Past& p = pasts_[u.endSlot];
    const bool there = EndShown(u);
    // A pooled list moves its rows among their siblings as it scrolls, and lets go of those scrolled out of view:
    // the first sibling not in the picture ends it. A layer is in it whole or not at all.
    const std::size_t stop = there ? p.index : items_.size();
    const std::size_t sibling = WalkLayered(
        backdropCount_, stop, [](const LayerUse&) { return true; },
        [&](std::size_t i) {
            const Node* node = items_[i].node;
            return node->Parent() != u.endParent || held(node);
        });
    if (sibling < stop) return sibling;
    return there ? p.index : kNoEnd;
}

void Renderer::EndUnderlay(Underlay& u, std::size_t end) const {
    u.end = end;
    const Node* node = end < items_.size() ? items_[end].node : nullptr;
    u.endNode = node;
    u.endSlot = node ? node->Slot() : 0;
    u.endParent = node ? node->Parent() : nullptr;
}

bool Renderer::PatchUnderlay(Underlay& u) {
    if (u.backdrop != BackdropKey()) return false;
    // Looks are matched by their slot, then by their node.
    ++lookStamp_;
    if (lookMarks_.size() < memos_.size()) lookMarks_.resize(memos_.size());
    for (std::size_t k = 0; k < u.looks.size(); ++k) lookMarks_[u.looks[k].slot] = {lookStamp_, k};
    auto held = [this, &u](const Node* node) {
        const LookMark mark = lookMarks_[node->Slot()];
        return mark.stamp == lookStamp_ && u.looks[mark.index].node == node;
    };
    const std::size_t end = PatchedEnd(u, held);
    if (end == kNoEnd) return false;
    UnderlayLooks(u.area, end, underLooks_);
    // What changed, came, went or moved in the drawing order is drawn again where it was and where it is; more than
    // three quarters of the picture are not worth it (drawn whole, it is drawn at once).
    patches_.clear();
    std::int64_t pixels = 0;
    auto patch = [&](const Rect& r) {
        const Box part = damage::Within(damage::Around(r, 1), u.area);
        if (part.Empty()) return;
        patches_.push_back(part);
        pixels += part.Area();
    };
    std::size_t next = 0;  // the old looks before it were matched or are gone
    for (const UnderLook& now : underLooks_) {
        const LookMark mark = lookMarks_[now.slot];
        // Came, or drawn in another order than before (where it was is drawn again as gone, below or already).
        if (!held(now.node) || mark.index < next) {
            patch(now.bounds);
        } else {
            for (; next < mark.index; ++next) patch(u.looks[next].bounds);  // gone
            const UnderLook& then = u.looks[next++];
            if (now.hash == then.hash && SameRect(now.bounds, then.bounds)) continue;
            patch(then.bounds);
            patch(now.bounds);
        }
        if (pixels > 2 * u.area.Area()) return false;
    }
    for (; next < u.looks.size(); ++next) patch(u.looks[next].bounds);
    // A part holds whole any resampled picture in the underlay that it reaches, as every area drawn does.
    underWhole_.clear();
    WalkLayered(
        backdropCount_, end, [](const LayerUse&) { return true; },
        [this](std::size_t i) {
            if (items_[i].resamples && !Empty(items_[i].bounds)) underWhole_.push_back(damage::Around(items_[i].bounds, 1));
            return true;
        });
    damage::Settle(patches_, underWhole_, 1.0, wholeLayout_);
    pixels = 0;
    for (Box& part : patches_) {
        part = damage::Within(part, u.area);
        pixels += part.Area();
    }
    if (pixels * 4 > 3 * u.area.Area()) return false;
    EndUnderlay(u, end);
    for (const Box& part : patches_) DrawUnderlay(u, part);
    u.looks.swap(underLooks_);
    u.hash = UnderlayHash(u.area, u.end);
    return true;
}

const Renderer::Underlay* Renderer::BuildUnderlay(const Box& box) {
    // A little larger than the area, so it still holds the area when what changes there grows a little; and holding
    // whole any picture that comes out different where a clip cuts it. With a GPU, large areas are drawn again seldom,
    // and the backdrop serves them.
    if (!layersEnabled_ && box.Area() * 8 > wholeLayout_.Area()) return nullptr;
    std::vector<Box>& grown = grown_;
    grown.assign(1, damage::Within(Box{box.x0 - kUnderlayMargin, box.y0 - kUnderlayMargin, box.x1 + kUnderlayMargin,
                                       box.y1 + kUnderlayMargin}, wholeLayout_));
    damage::Settle(grown, whole_, 1.0, wholeLayout_);
    const Box area = grown.front();
    // A large area (a list scrolling over a screen that twinkles) may hold small items that change, redrawn in it:
    // in software only, as those are patched.
    const bool large = layersEnabled_ && area.Area() * 8 > wholeLayout_.Area();
    const std::size_t end = UnderlayEnd(area, large ? area.Area() / 8 : 0);
    const Rect a = RectOf(area);
    int under = 0;
    for (std::size_t i = backdropCount_; i < end && under < 2; ++i)
        if (!Empty(Intersect(items_[i].bounds, a))) ++under;  // an item in a layer counts as its layer would
    if (under < 2) {  // a copy of the backdrop is as quick
        std::erase_if(refusedUnderlays_, [this](const auto& r) { return r.second + kStableFrames <= frame_; });
        if (refusedUnderlays_.size() < 16) refusedUnderlays_.push_back({area, frame_});
        return nullptr;
    }

    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    Underlay* slot = nullptr;
    for (Underlay& u : underlays_)
        if (u.area.x1 - u.area.x0 == w && u.area.y1 - u.area.y0 == h && u.used != frame_) slot = &u;
    if (!slot) {
        if (underlays_.size() >= kMaxUnderlays) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        slot = &underlays_.emplace_back();
        slot->texture = texture;
    }
    slot->area = area;
    slot->lapsed = false;
    EndUnderlay(*slot, end);
    slot->hash = UnderlayHash(area, end);
    slot->used = frame_;
    slot->backdrop = BackdropKey();
    UnderlayLooks(area, end, slot->looks);
    DrawUnderlay(*slot, area);
    ++underlaysBuilt_;
    underlaidItems_ = std::max(underlaidItems_, end);
    return slot;
}

void Renderer::DrawUnderlay(Underlay& u, const Box& part, std::size_t first) {
    // Drawn in layout coordinates through a view that starts at the area's corner, as the layout picture is drawn.
    const Rect region = region_;
    SDL_SetRenderTarget(renderer_, u.texture);
    const Box& area = u.area;
    const SDL_Rect view{-area.x0, -area.y0, area.x1, area.y1};
    SDL_RenderSetViewport(renderer_, &view);
    region_ = RectOf(part);
    currentClip_ = {-1, -1, -1, -1};
    SetClip(layoutRect_);
    const SDL_Rect r{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
    if (first > backdropCount_) {
        // Drawn over what it holds already.
    } else if (backdrop_) {
        SDL_RenderCopy(renderer_, backdrop_, &r, &r);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    WalkLayered(
        std::max(first, backdropCount_), u.end,
        [this](const LayerUse& l) {
            const Rect& la = l.layer->area;
            if (SetClip(la)) l.layer->tiles.Copy(renderer_, l.layer->texture, static_cast<int>(la.x), static_cast<int>(la.y));
            return true;
        },
        [this](std::size_t i) {
            if (!Empty(Intersect(items_[i].bounds, region_))) DrawItem(items_[i]);
            return true;
        });
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, target_);
    region_ = region;
    currentClip_ = {-1, -1, -1, -1};
    SetClip(layoutRect_);
}

void Renderer::DropUnusedUnderlays() {
    // A large one is kept a while, and as long as the item it ends at is shown (the first row of a list that stands
    // still) until a patch finds it not worth it: a list that stops under the finger and moves on, after any pause,
    // starts again from it, patched where things changed meanwhile, instead of drawing it whole again.
    for (auto it = underlays_.begin(); it != underlays_.end();) {
        const bool large = it->area.Area() * 8 > wholeLayout_.Area();
        const std::uint64_t kept = layersEnabled_ && large ? kStableFrames : 1;
        if (it->used + kept >= frame_ || (layersEnabled_ && large && !it->lapsed && EndShown(*it))) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->texture);
        it = underlays_.erase(it);
    }
}

bool Renderer::EndShown(const Underlay& u) const {
    if (!u.endNode) return false;
    const Past& p = pasts_[u.endSlot];
    return p.seen == frame_ && p.index < items_.size() && items_[p.index].node == u.endNode;
}

bool Renderer::Scrolls(std::size_t i) const { return !SameRect(items_[i].clip, layoutRect_); }

void Renderer::FreeUnderlays() {
    for (Underlay& u : underlays_) SDL_DestroyTexture(u.texture);
    underlays_.clear();
    refusedUnderlays_.clear();
    lastDamage_.clear();
}

void Renderer::DrawRegion(const Box& box) {
    region_ = RectOf(box);
    currentClip_ = {-1, -1, -1, -1};
    SetClip(layoutRect_);
    const SDL_Rect r{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    std::size_t start = backdropCount_;
    if (const Underlay* under = FindUnderlay(box)) {
        const SDL_Rect from{box.x0 - under->area.x0, box.y0 - under->area.y0, r.w, r.h};
        SDL_RenderCopy(renderer_, under->texture, &from, &r);
        start = under->end;
        ++underlaysUsed_;
    } else if (OpaquePanCovers(start, box)) {
        // The first picture drawn there is opaque and covers it all: nothing under it would be seen.
    } else if (backdrop_) {
        SDL_RenderCopy(renderer_, backdrop_, &r, &r);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    std::size_t use = 0, pan = 0;
    // What an underlay holds is not drawn again; the pictures of layers and pans before it do not reach it.
    while (use < layerUses_.size() && layerUses_[use].first < start) ++use;
    while (pan < panUses_.size() && panUses_[pan].first < start) ++pan;
    for (std::size_t i = start; i < items_.size();) {
        // Into the canvas, pictures of pans and layers are drawn from their kept pixels; otherwise SDL copies them.
        if (canvas_ && KeptPictureAt(i, pan, use)) {
            i = ComposeKeptPictures(i, pan, use);
            continue;
        }
        if (pan < panUses_.size() && panUses_[pan].first == i) {
            const PanUse& u = panUses_[pan++];
            const Pan& p = *u.pan;
            const int w = static_cast<int>(p.area.w), h = static_cast<int>(p.area.h);
            if (SetClip({static_cast<float>(u.x), static_cast<float>(u.y), p.area.w, p.area.h})) {
                if (p.opaque) {
                    const SDL_Rect to{u.x, u.y, w, h};
                    SDL_RenderCopy(renderer_, p.texture, nullptr, &to);
                } else {
                    p.tiles.Copy(renderer_, p.texture, u.x, u.y);
                }
            }
            i = u.end;
            continue;
        }
        if (use < layerUses_.size() && layerUses_[use].first == i) {
            const LayerUse& u = layerUses_[use++];
            const Rect& a = u.layer->area;
            if (SetClip(a)) u.layer->tiles.Copy(renderer_, u.layer->texture, static_cast<int>(a.x), static_cast<int>(a.y));
            i = u.end;
            continue;
        }
        if (const std::size_t past = scaled_.DrawFrom(i); past != i) {
            i = past;
            continue;
        }
        const Item& item = items_[i++];
        if (!Empty(Intersect(item.bounds, region_))) DrawItem(item);
    }
}

bool Renderer::KeptPictureAt(std::size_t i, std::size_t pan, std::size_t use) const {
    if (pan < panUses_.size() && panUses_[pan].first == i) return !panUses_[pan].pan->opaque || !panUses_[pan].pan->pixels.empty();
    return use < layerUses_.size() && layerUses_[use].first == i;
}

std::size_t Renderer::ComposeKeptPictures(std::size_t i, std::size_t& pan, std::size_t& use) {
    while (KeptPictureAt(i, pan, use)) {
        if (pan < panUses_.size() && panUses_[pan].first == i) {
            const PanUse& u = panUses_[pan++];
            const Pan& p = *u.pan;
            const Rect at{static_cast<float>(u.x), static_cast<float>(u.y), p.area.w, p.area.h};
            if (const Rect clip = Intersect(at, region_); !Empty(clip)) {
                if (p.opaque)
                    compositor_.AddCopy(p.pixels.data(), static_cast<int>(p.area.w), static_cast<int>(p.area.h), u.x, u.y,
                                        WholePixels(clip));
                else
                    compositor_.AddBlend(p.tiles, u.x, u.y, WholePixels(clip));
            }
            i = u.end;
            continue;
        }
        const LayerUse& u = layerUses_[use++];
        const Rect& a = u.layer->area;
        if (const Rect clip = Intersect(a, region_); !Empty(clip))
            compositor_.AddBlend(u.layer->tiles, static_cast<int>(a.x), static_cast<int>(a.y), WholePixels(clip));
        i = u.end;
    }
    SDL_RenderFlush(renderer_);  // what SDL drew so far must be in the pixels before they are drawn over
    compositor_.Draw(canvas_);
    return i;
}

bool Renderer::OpaquePanCovers(std::size_t first, const Box& box) const {
    for (const PanUse& u : panUses_) {
        if (u.first < first) continue;
        if (u.first != first || !u.pan->opaque) return false;
        const Box at{u.x, u.y, u.x + static_cast<int>(u.pan->area.w), u.y + static_cast<int>(u.pan->area.h)};
        return at.Holds(box);
    }
    return false;
}

void Renderer::DrawItem(const Item& item) {
    const Placement& at = item.at;
    Shade shade{kWhite, item.dimmed};
    if (item.image && SetClip(item.imageClip)) {
        shade.tint = item.image->tint;
        painter_.Paint(item.image->picture, at, shade);
        shade.tint = kWhite;
    }
    if (item.text && SetClip(item.clip)) painter_.PaintText(item.text->mesh, item.text->FontSize(), at, shade);
    if (item.effect && SetClip(item.clip)) painter_.PaintEffect(*item.effect, at, shade);
}

template <class CopyArea>
void Renderer::CopyUnshown(const Rect& destination, CopyArea copy) {
    const int dw = static_cast<int>(destination.w), dh = static_cast<int>(destination.h);
    const int dx = static_cast<int>(destination.x), dy = static_cast<int>(destination.y);
    damage::AlignToOutput(unshown_, dw, dh, areas_, wholeLayout_);
    shownRects_.clear();
    for (const Box& a : areas_) {
        const Box o = damage::OutputOf(a, dx, dy, dw, dh, wholeLayout_);
        const SDL_Rect dst{o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0};
        copy(SDL_Rect{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0}, dst);
        shownRects_.push_back(dst);
    }
}

void Renderer::MarkShown(int outputWidth, int outputHeight) {
    unshown_.clear();
    outputStale_ = false;
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
}

bool Renderer::Present() {
    if (canvas_) return PresentCanvas();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box(w, h, view_);
    const Rect d = box.Destination();
    // A software renderer's output keeps what it was given, so only what changed needs copying. Drawn at the
    // output's scale, each area is copied as it is; a picture of another size (drawn before the window was resized,
    // or held to fewer rows) is scaled, its areas widened to where its pixels and the output's line up (every 8
    // pixels for 720 -> 450), so each one lands where it would in a copy of the whole.
    // A GPU's window keeps showing the last picture presented, so it too is not presented again while nothing changed.
    const bool lost = outputStale_ || w != outputWidth_ || h != outputHeight_ || !target_;
    if (!lost && unshown_.empty()) return false;  // the output already shows this picture
    const bool whole = !software_ || lost;
    if (whole) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, kBorder.r, kBorder.g, kBorder.b, 255);
        SDL_RenderClear(renderer_);
        if (target_) {
            const SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
            SDL_RenderCopy(renderer_, target_, nullptr, &dst);
        }
    } else {
        CopyUnshown(d, [this](const SDL_Rect& src, const SDL_Rect& dst) { SDL_RenderCopy(renderer_, target_, &src, &dst); });
    }
    MarkShown(w, h);
    // A software renderer's window shows its surface as a whole each present; sending only the changed rectangles
    // to the window system is the same picture for a fraction of the copying.
    SDL_Window* window = software_ && !whole ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window && SDL_RenderFlush(renderer_) == 0 &&
        SDL_UpdateWindowSurfaceRects(window, shownRects_.data(), static_cast<int>(shownRects_.size())) == 0)
        return true;
    SDL_RenderPresent(renderer_);
    return true;
}

bool Renderer::PresentCanvas() {
    SDL_RenderFlush(renderer_);
    if (!window_) {  // the canvas is the output
        const bool changed = outputStale_ || !unshown_.empty();
        unshown_.clear();
        outputStale_ = false;
        return changed;
    }
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) {  // a window with no pixels now (minimised, say): shown whole once it has them again
        outputStale_ = true;
        return false;
    }
    const int w = out->w, h = out->h;
    const bool lost = outputStale_ || w != outputWidth_ || h != outputHeight_;
    if (!lost && unshown_.empty()) return false;  // the window already shows this picture
    if (out == canvas_) return ShowDrawnWindow(lost);
    const Rect d = Letterbox(w, h, view_).Destination();
    const int dw = static_cast<int>(d.w), dh = static_cast<int>(d.h);
    // Copied as it is when drawn at the window's scale; a picture of another size (drawn before the window was
    // resized, or held to fewer rows) is scaled, its areas widened to where its pixels and the window's line up.
    const bool scaled = dw != wholeLayout_.x1 || dh != wholeLayout_.y1;
    const bool sameFormat = out->format->format == canvas_->format->format;
    const bool stretch = scaled && sameFormat;
    auto copy = [&](SDL_Rect src, SDL_Rect dst) {
        if (!scaled && sameFormat && !SDL_MUSTLOCK(out))
            CopyPixels(canvas_, src, out, dst);
        else if (!scaled)
            SDL_BlitSurface(canvas_, &src, out, &dst);
        else if (stretch)
            SDL_SoftStretchLinear(canvas_, &src, out, &dst);
        else
            SDL_BlitScaled(canvas_, &src, out, &dst);
    };
    if (lost) {
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, kBorder.r, kBorder.g, kBorder.b));
        copy({0, 0, wholeLayout_.x1, wholeLayout_.y1}, {static_cast<int>(d.x), static_cast<int>(d.y), dw, dh});
    } else {
        CopyUnshown(d, copy);
    }
    MarkShown(w, h);
    if (lost) return SDL_UpdateWindowSurface(window_) == 0;
    return SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size())) == 0;
}

bool Renderer::ShowDrawnWindow(bool whole) {
    // The picture was drawn into the window's own pixels: only the window system needs telling what changed.
    const int w = canvas_->w, h = canvas_->h;
    if (!whole) CopyUnshown({0, 0, static_cast<float>(w), static_cast<float>(h)}, [](const SDL_Rect&, const SDL_Rect&) {});
    MarkShown(w, h);
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    return SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size())) == 0;
}

std::vector<std::uint32_t> Renderer::LayoutPixels() {
    if (!Ready()) return {};
    const int w = wholeLayout_.x1, h = wholeLayout_.y1;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_SetRenderTarget(renderer_, target_);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) pixels.clear();
    return pixels;
}

bool Renderer::SavePng(const std::string& path) {
    if (!Ready()) return false;
    const int w = wholeLayout_.x1, h = wholeLayout_.y1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface != nullptr;
    if (ok) {
        SDL_SetRenderTarget(renderer_, target_);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok) Log::Write("Cannot write the screenshot " + path + ": " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace td
