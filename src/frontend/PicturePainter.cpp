#include "frontend/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frontend/GlyphAtlas.h"
#include "frontend/OpaqueCore.h"

namespace td {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return ToByte(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}
Color Lighter(Color c, float t) { return Mix(c, Color{255, 255, 255, c.a}, t); }
Color Darker(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }
Color Fade(Color c, float alpha) {
    c.a = ToByte(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f));
    return c;
}
Color Clear(Color c) { return Fade(c, 0); }
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-6f ? v * (1 / len) : Vec2{0, 0};
}
Vec2 Rotated(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A small, stable hash in [0, 1], so effects look the same from frame to frame.
float Hash(std::uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / static_cast<float>(0x7fffffff);
}

float EaseOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

using Contour = std::vector<Vec2>;

// Emits triangles in a node's local frame (centre at 0, units before scale), turned into layout pixels.
class Pen {
public:
    Pen(std::vector<SDL_Vertex>& out, const Placement& at, const Shade& shade) :
        out_(out), center_(at.center), scale_(at.scale), shade_(shade) {
        const float radians = at.rotation * kPi / 180;
        cos_ = std::cos(radians);
        sin_ = std::sin(radians);
        pixelScale_ = std::max((std::fabs(scale_.x) + std::fabs(scale_.y)) / 2, 0.01f);
    }

    // About one layout pixel, in local units: the width of the soft edge that hides stair steps.
    float Feather() const { return 1.2f / pixelScale_; }
    // Layout pixels per local unit.
    float PixelScale() const { return pixelScale_; }

    SDL_FPoint ToWorld(Vec2 p) const {
        const float x = p.x * scale_.x, y = p.y * scale_.y;
        return {center_.x + x * cos_ - y * sin_, center_.y + x * sin_ + y * cos_};
    }

    SDL_Color Out(Color c) const {
        float r = c.r * shade_.tint.r / 255.0f, g = c.g * shade_.tint.g / 255.0f;
        float b = c.b * shade_.tint.b / 255.0f, a = c.a * shade_.tint.a / 255.0f;
        if (shade_.dimmed) {
            // Greyed and darkened: what a disabled button looks like.
            const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
            r = (r * 0.35f + grey * 0.65f) * 0.55f;
            g = (g * 0.35f + grey * 0.65f) * 0.55f;
            b = (b * 0.35f + grey * 0.65f) * 0.55f;
        }
        return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    }

    void Vertex(Vec2 p, Color c, Vec2 uv = {}) { out_.push_back({ToWorld(p), Out(c), {uv.x, uv.y}}); }
    void Tri(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
        if (ca.a == 0 && cb.a == 0 && cc.a == 0) return;
        Vertex(a, ca);
        Vertex(b, cb);
        Vertex(c, cc);
    }

private:
    std::vector<SDL_Vertex>& out_;
    Vec2 center_;
    Vec2 scale_;
    Shade shade_;
    float cos_ = 1, sin_ = 0;
    float pixelScale_ = 1;
};

// Enough segments that a circle's edge strays less than a third of a pixel from the true curve.
int Segments(float radius, const Pen& pen) {
    const float pixels = std::max(radius * pen.PixelScale(), 1.0f);
    const float step = std::acos(std::max(1 - 0.3f / pixels, -1.0f));
    return std::clamp(static_cast<int>(std::ceil(kPi / std::max(step, 1e-3f))), 16, 96);
}

Contour Ellipse(float rx, float ry, int segments, Vec2 centre = {}) {
    Contour c;
    c.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) * kTau / static_cast<float>(segments) - kPi / 2;
        c.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
    return c;
}

Contour RoundedRect(float hw, float hh, float radius, Vec2 centre = {}) {
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    const int steps = std::clamp(static_cast<int>(radius / 2.5f), 2, 10);
    const Vec2 corners[4] = {{-hw + radius, -hh + radius}, {hw - radius, -hh + radius},
                             {hw - radius, hh - radius}, {-hw + radius, hh - radius}};
    Contour c;
    auto push = [&](Vec2 p) {
        p = p + centre;
        if (c.empty() || (p - c.back()).Length() > 1e-3f) c.push_back(p);
    };
    for (int k = 0; k < 4; ++k) {
        const float start = kPi + static_cast<float>(k) * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + static_cast<float>(i) * (kPi / 2) / static_cast<float>(steps);
            push(corners[k] + Vec2{std::cos(a) * radius, std::sin(a) * radius});
        }
    }
    if (c.size() > 1 && (c.front() - c.back()).Length() <= 1e-3f) c.pop_back();
    return c;
}

// Offset directions of a contour's vertices: unit outward normals lengthened at corners so bands keep their width.
// With `inside` given the normals point away from it (closed shapes); without, to the left of the path.
std::vector<Vec2> Miters(const Contour& c, bool closed, const Vec2* inside) {
    const std::size_t n = c.size();
    std::vector<Vec2> edges;
    const std::size_t edgeCount = closed ? n : n - 1;
    Vec2 last{0, -1};
    for (std::size_t i = 0; i < edgeCount; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % n];
        Vec2 normal = Normalized({b.y - a.y, a.x - b.x});
        if (normal.Length() == 0) normal = last;
        if (inside && Dot(normal, (a + b) * 0.5f - *inside) < 0) normal = normal * -1;
        edges.push_back(normal);
        last = normal;
    }
    std::vector<Vec2> miters(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before, after;
        if (closed) {
            before = edges[(i + edgeCount - 1) % edgeCount];
            after = edges[i];
        } else {
            before = edges[i == 0 ? 0 : i - 1];
            after = edges[std::min(i, edgeCount - 1)];
        }
        Vec2 m = Normalized(before + after);
        if (m.Length() == 0) m = after;
        const float cosHalf = std::max(Dot(m, after), 0.35f);
        miters[i] = m * (1 / cosHalf);
    }
    return miters;
}

// The strip between two offsets of a contour, coloured by functions of the contour point.
template <class In, class Out>
void Band(Pen& pen, const Contour& c, const std::vector<Vec2>& m, float inner, float outer, In colorIn, Out colorOut,
          bool closed = true) {
    const std::size_t n = c.size();
    const std::size_t count = closed ? n : n - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vec2 a0 = c[i] + m[i] * inner, a1 = c[i] + m[i] * outer;
        const Vec2 b0 = c[j] + m[j] * inner, b1 = c[j] + m[j] * outer;
        const Color ca0 = colorIn(c[i]), ca1 = colorOut(c[i]), cb0 = colorIn(c[j]), cb1 = colorOut(c[j]);
        pen.Tri(a0, ca0, a1, ca1, b1, cb1);
        pen.Tri(a0, ca0, b1, cb1, b0, cb0);
    }
}

auto Flat(Color c) {
    return [c](Vec2) { return c; };
}

// Fills a shape that is star-shaped around `hub`, with a soft outer edge.
template <class F>
void Fill(Pen& pen, const Contour& c, const std::vector<Vec2>& m, Vec2 hub, Color hubColor, F colorAt) {
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        pen.Tri(hub, hubColor, c[i], colorAt(c[i]), c[j], colorAt(c[j]));
    }
    Band(pen, c, m, 0, pen.Feather(), colorAt, [&](Vec2 p) { return Clear(colorAt(p)); });
}

// A line along the contour, `offset` from it (negative: inside), with soft edges on both sides.
template <class F>
void Stroke(Pen& pen, const Contour& c, const std::vector<Vec2>& m, float offset, float width, F colorAt,
            bool closed = true) {
    const float f = pen.Feather();
    const float in = offset - width / 2, out = offset + width / 2;
    auto clear = [&](Vec2 p) { return Clear(colorAt(p)); };
    Band(pen, c, m, in, out, colorAt, colorAt, closed);
    Band(pen, c, m, out, out + f, colorAt, clear, closed);
    Band(pen, c, m, in - f, in, clear, colorAt, closed);
}

// A radial glow: `centreColor` at the middle fading out at the ellipse's rim.
void Glow(Pen& pen, Vec2 centre, float rx, float ry, Color centreColor) {
    const Contour c = Ellipse(rx, ry, Segments(std::max(rx, ry), pen), centre);
    const Color rim = Clear(centreColor);
    for (std::size_t i = 0; i < c.size(); ++i) pen.Tri(centre, centreColor, c[i], rim, c[(i + 1) % c.size()], rim);
}

// An open path drawn as a ribbon whose half-width varies along it; colour from centre line to edge.
void Ribbon(Pen& pen, const Contour& path, const std::vector<float>& halfWidths, float from, float to,
            const std::vector<Color>& centre, const std::vector<Color>& edge) {
    const std::vector<Vec2> m = Miters(path, false, nullptr);
    for (float side : {1.0f, -1.0f}) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const std::size_t j = i + 1;
            const Vec2 a0 = path[i] + m[i] * (side * halfWidths[i] * from);
            const Vec2 a1 = path[i] + m[i] * (side * halfWidths[i] * to);
            const Vec2 b0 = path[j] + m[j] * (side * halfWidths[j] * from);
            const Vec2 b1 = path[j] + m[j] * (side * halfWidths[j] * to);
            pen.Tri(a0, centre[i], a1, edge[i], b1, edge[j]);
            pen.Tri(a0, centre[i], b1, edge[j], b0, centre[j]);
        }
    }
}

// A four-pointed twinkle.
void Twinkle(Pen& pen, Vec2 at, float size, Color core, Color tips) {
    Contour c;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4 - kPi / 2;
        const float r = i % 2 == 0 ? size : size * 0.2f;
        c.push_back(at + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    for (std::size_t i = 0; i < c.size(); ++i)
        pen.Tri(at, core, c[i], i % 2 == 0 ? tips : core, c[(i + 1) % c.size()], (i + 1) % 2 == 0 ? tips : core);
}

void Diamond(Pen& pen, Vec2 at, float size, Color color) {
    const Contour c{at + Vec2{0, -size}, at + Vec2{size * 0.7f, 0}, at + Vec2{0, size}, at + Vec2{-size * 0.7f, 0}};
    const auto m = Miters(c, true, &at);
    Fill(pen, c, m, at - Vec2{0, size * 0.3f}, Lighter(color, 0.5f), Flat(color));
}

// Light falls from the upper left: 0 on the lit side of a shape's rim, 1 on the shadowed side.
float Shadowed(Vec2 p) { return (Dot(Normalized(p), Normalized({0.55f, 0.8f})) + 1) / 2; }

void PaintRoundRect(Pen& pen, const Picture& pic, float hw, float hh) {
    const float radius = std::min(std::min(hw, hh) * 0.42f, 26.0f);
    const Contour outline = RoundedRect(hw, hh, radius);
    const Vec2 origin{};
    const auto m = Miters(outline, true, &origin);

    // A soft shadow just below the face.
    const Contour shadow = RoundedRect(hw, hh, radius, {0, 3});
    const auto ms = Miters(shadow, true, &origin);
    const Color dark = Fade(kBlack, 0.28f * pic.fill.a / 255.0f);
    Band(pen, shadow, ms, -2, 5, Flat(dark), Flat(Clear(dark)));

    const Color top = Lighter(pic.fill, 0.24f), bottom = Darker(pic.fill, 0.22f);
    auto face = [&](Vec2 p) { return Mix(top, bottom, (p.y + hh) / (2 * hh)); };
    Fill(pen, outline, m, origin, face(origin), face);

    // Gloss over the upper half.
    const float gh = std::max(hh / 2 - 2, 1.0f);
    const Contour gloss = RoundedRect(std::max(hw - 3, 1.0f), gh, std::max(radius - 3, 0.0f), {0, -hh + 3 + gh});
    const Color shine = Fade(kWhite, 0.22f * pic.fill.a / 255.0f);
    auto glossAt = [&](Vec2 p) { return Mix(shine, Clear(shine), (p.y + hh - 3) / (2 * gh)); };
    for (std::size_t i = 0; i < gloss.size(); ++i) {
        const Vec2 hub{0, -hh + 3 + gh};
        pen.Tri(hub, glossAt(hub), gloss[i], glossAt(gloss[i]), gloss[(i + 1) % gloss.size()],
                glossAt(gloss[(i + 1) % gloss.size()]));
    }
    Stroke(pen, outline, m, -0.9f, 1.6f, Flat(Fade(pic.accent, 0.6f)));
}

void PaintPanel(Pen& pen, const Picture& pic, float hw, float hh) {
    const float radius = std::min(std::min(hw, hh) * 0.2f, 22.0f);
    const Vec2 origin{};
    const Contour outline = RoundedRect(hw, hh, radius);
    const auto m = Miters(outline, true, &origin);

    const Contour shadow = RoundedRect(hw, hh, radius, {0, 7});
    const auto ms = Miters(shadow, true, &origin);
    const Color dark = Fade(kBlack, 0.45f * pic.fill.a / 255.0f);
    Band(pen, shadow, ms, -4, 16, Flat(dark), Flat(Clear(dark)));

    const Color top = Lighter(pic.fill, 0.10f), bottom = Darker(pic.fill, 0.25f);
    auto body = [&](Vec2 p) { return Mix(top, bottom, (p.y + hh) / (2 * hh)); };
    const Vec2 hub{0, -hh * 0.45f};
    Fill(pen, outline, m, hub, Lighter(pic.fill, 0.16f), body);

    // The gold frame: a bright band with a darker lower edge, a fine inner line and jewelled corners.
    const Color goldTop = Lighter(pic.accent, 0.35f), goldBottom = Darker(pic.accent, 0.3f);
    auto gold = [&](Vec2 p) { return Mix(goldTop, goldBottom, (p.y + hh) / (2 * hh)); };
    Stroke(pen, outline, m, -2.5f, 3.5f, gold);
    const float inset = 9;
    if (hw > inset * 2 && hh > inset * 2) {
        const Contour inner = RoundedRect(hw - inset, hh - inset, std::max(radius - inset + 2, 3.0f));
        const auto mi = Miters(inner, true, &origin);
        Stroke(pen, inner, mi, 0, 1.2f, Flat(Fade(pic.accent, 0.45f)));
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec2 at{corner.x * (hw - inset), corner.y * (hh - inset)};
            Glow(pen, at, 9, 9, Fade(pic.accent, 0.35f));
            Diamond(pen, at, 5, pic.accent);
        }
        // A faint highlight along the top inside edge.
        const Contour line{{-hw + radius + 6, -hh + 6}, {0, -hh + 6}, {hw - radius - 6, -hh + 6}};
        Ribbon(pen, line, {1.2f, 1.2f, 1.2f}, 0, 1, {Clear(kWhite), Fade(kWhite, 0.25f), Clear(kWhite)},
               {Clear(kWhite), Clear(kWhite), Clear(kWhite)});
    }
}

void PaintDisc(Pen& pen, const Picture& pic, float hw, float hh) {
    const Vec2 origin{};
    const Contour outline = Ellipse(hw, hh, Segments(std::max(hw, hh), pen));
    const auto m = Miters(outline, true, &origin);
    const Color lit = Lighter(pic.fill, 0.12f), shade = Darker(pic.fill, 0.38f);
    auto rim = [&](Vec2 p) { return Mix(lit, shade, Shadowed(p)); };
    Fill(pen, outline, m, {-hw * 0.28f, -hh * 0.32f}, Lighter(pic.fill, 0.42f), rim);
    const float width = std::max(1.6f, std::min(hw, hh) * 0.07f);
    const Color goldTop = Lighter(pic.accent, 0.3f), goldBottom = Darker(pic.accent, 0.3f);
    Stroke(pen, outline, m, -width / 2, width, [&](Vec2 p) { return Mix(goldTop, goldBottom, (p.y + hh) / (2 * hh)); });
}

void PaintRing(Pen& pen, const Picture& pic, float hw, float hh) {
    const Vec2 origin{};
    const float width = std::max(3.0f, std::min(hw, hh) * 0.12f);
    const float glow = width * 0.7f;
    const float rx = std::max(hw - width / 2 - glow, 1.0f), ry = std::max(hh - width / 2 - glow, 1.0f);
    const Contour c = Ellipse(rx, ry, Segments(std::max(rx, ry), pen));
    const auto m = Miters(c, true, &origin);
    const Color halo = Fade(pic.fill, 0.35f), core = Lighter(pic.fill, 0.5f);
    Band(pen, c, m, width / 2, width / 2 + glow, Flat(halo), Flat(Clear(halo)));
    Band(pen, c, m, -width / 2 - glow, -width / 2, Flat(Clear(halo)), Flat(halo));
    Band(pen, c, m, -width / 2, 0, Flat(pic.fill), Flat(core));
    Band(pen, c, m, 0, width / 2, Flat(core), Flat(pic.fill));
    const float f = pen.Feather();
    Band(pen, c, m, width / 2, width / 2 + f, Flat(pic.fill), Flat(Clear(pic.fill)));
    Band(pen, c, m, -width / 2 - f, -width / 2, Flat(Clear(pic.fill)), Flat(pic.fill));
}

void PaintGem(Pen& pen, const Picture& pic, float hw, float hh) {
    Glow(pen, {0, 0}, hw, hh, Fade(pic.fill, 0.4f));
    auto P = [&](float fx, float fy) { return Vec2{fx * 2 * hw * 0.88f, fy * 2 * hh * 0.88f}; };
    const Vec2 t0 = P(-0.27f, -0.40f), t1 = P(0, -0.40f), t2 = P(0.27f, -0.40f);
    const Vec2 g0 = P(-0.5f, -0.12f), g1 = P(-0.17f, -0.12f), g2 = P(0.17f, -0.12f), g3 = P(0.5f, -0.12f);
    const Vec2 b = P(0, 0.5f);
    const Color f = pic.fill;
    // Crown facets, lit from the upper left.
    pen.Tri(t0, Lighter(f, 0.55f), g0, Lighter(f, 0.35f), g1, Lighter(f, 0.3f));
    pen.Tri(t0, Lighter(f, 0.35f), g1, Lighter(f, 0.2f), t1, Lighter(f, 0.4f));
    pen.Tri(t1, Lighter(f, 0.7f), g1, Lighter(f, 0.45f), g2, Lighter(f, 0.4f));
    pen.Tri(t1, Lighter(f, 0.2f), g2, f, t2, Lighter(f, 0.15f));
    pen.Tri(t2, Darker(f, 0.05f), g2, Darker(f, 0.12f), g3, Darker(f, 0.25f));
    // Pavilion facets, darker towards the point.
    pen.Tri(g0, Lighter(f, 0.2f), g1, Lighter(f, 0.05f), b, Darker(f, 0.4f));
    pen.Tri(g1, Lighter(f, 0.3f), g2, Lighter(f, 0.1f), b, Darker(f, 0.3f));
    pen.Tri(g2, Darker(f, 0.1f), g3, Darker(f, 0.3f), b, Darker(f, 0.55f));
    // Facet edges.
    const Color edge = Fade(kWhite, 0.35f);
    for (auto [from, to] : {std::pair{g1, b}, std::pair{g2, b}, std::pair{t0, g1}, std::pair{t1, g1},
                            std::pair{t1, g2}, std::pair{t2, g2}, std::pair{g0, g3}}) {
        Ribbon(pen, {from, to}, {0.8f, 0.8f}, 0, 1, {edge, edge}, {Clear(edge), Clear(edge)});
    }
    const Vec2 inside{0, 0};
    const Contour outline{t0, t2, g3, b, g0};
    const auto m = Miters(outline, true, &inside);
    Stroke(pen, outline, m, -0.7f, 1.6f, Flat(Lighter(pic.accent, 0.3f)));
    Twinkle(pen, t0 + P(0.1f, 0.07f), std::min(hw, hh) * 0.22f, kWhite, Fade(kWhite, 0.2f));
}

void PaintOrb(Pen& pen, const Picture& pic, float hw, float hh) {
    const float rx = hw * 0.62f, ry = hh * 0.62f;
    Glow(pen, {0, 0}, hw, hh, Fade(pic.fill, 0.55f));
    Glow(pen, {0, 0}, rx * 1.3f, ry * 1.3f, Fade(pic.accent, 0.35f));
    const Vec2 origin{};
    const Contour body = Ellipse(rx, ry, Segments(std::max(rx, ry), pen));
    const auto m = Miters(body, true, &origin);
    const Color lit = pic.fill, shade = Darker(pic.fill, 0.35f);
    Fill(pen, body, m, {-rx * 0.25f, -ry * 0.3f}, Mix(pic.fill, kWhite, 0.75f),
         [&](Vec2 p) { return Mix(lit, shade, Shadowed(p)); });
    // Light caught on the shadowed rim, and a bright highlight.
    const Color rimLight = Fade(Lighter(pic.accent, 0.3f), 0.5f);
    Band(pen, body, m, -std::min(rx, ry) * 0.2f, 0, Flat(Clear(rimLight)),
         [&](Vec2 p) { return Fade(rimLight, Shadowed(p)); });
    Glow(pen, {-rx * 0.32f, -ry * 0.38f}, rx * 0.28f, ry * 0.18f, Fade(kWhite, 0.85f));
}

void PaintZigzag(Pen& pen, const Picture& pic, float hw, float hh) {
    const float fx[] = {0.22f, -0.12f, 0.06f, -0.18f, -0.02f, -0.26f};
    const float fy[] = {-0.5f, -0.08f, -0.04f, 0.24f, 0.22f, 0.5f};
    Contour path;
    std::vector<float> widths;
    for (int i = 0; i < 6; ++i) {
        path.push_back({fx[i] * 2 * hw * 0.85f, fy[i] * 2 * hh * 0.9f});
        widths.push_back(hw * (0.16f - 0.13f * static_cast<float>(i) / 5));
    }
    const std::size_t n = path.size();
    const Color glow = Fade(pic.accent, 0.45f), core = Mix(pic.fill, kWhite, 0.8f);
    Glow(pen, {0, 0}, hw * 0.7f, hh * 0.8f, Fade(pic.accent, 0.22f));
    Ribbon(pen, path, widths, 0, 2.2f, std::vector<Color>(n, glow), std::vector<Color>(n, Clear(glow)));
    Ribbon(pen, path, widths, 0, 1, std::vector<Color>(n, core), std::vector<Color>(n, pic.fill));
    std::vector<float> feathered = widths;
    for (float& w : feathered) w = std::max(w, 0.01f);
    const float f = pen.Feather();
    std::vector<float> outer;
    for (float w : feathered) outer.push_back((w + f) / w);
    // Soft edge: from the body's edge to one pixel beyond it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Ribbon(pen, {path[i], path[i + 1]}, {feathered[i], feathered[i + 1]}, 1, std::min(outer[i], outer[i + 1]),
               {pic.fill, pic.fill}, {Clear(pic.fill), Clear(pic.fill)});
    }
}

void PaintSpiral(Pen& pen, const Picture& pic, float hw, float hh) {
    const float r = std::min(hw, hh);
    const Vec2 origin{};
    const Contour inner = Ellipse(r * 0.75f, r * 0.75f, Segments(r, pen));
    const auto mi = Miters(inner, true, &origin);
    const Color deep = Fade(Darker(pic.fill, 0.75f), 0.95f), mid = Fade(pic.fill, 0.55f);
    for (std::size_t i = 0; i < inner.size(); ++i)
        pen.Tri(origin, deep, inner[i], mid, inner[(i + 1) % inner.size()], mid);
    Band(pen, inner, mi, 0, r * 0.25f, Flat(mid), Flat(Clear(mid)));
    // Three arms winding in, bright near the eye and fading as they open out.
    constexpr int kSteps = 40;
    for (int arm = 0; arm < 3; ++arm) {
        Contour path;
        std::vector<float> widths;
        std::vector<Color> centre, edge;
        const float start = static_cast<float>(arm) * kTau / 3;
        for (int k = 0; k <= kSteps; ++k) {
            const float s = static_cast<float>(k) / kSteps;
            const float radius = r * (0.06f + 0.84f * s);
            const float a = start + s * 2.3f * kPi;
            path.push_back({std::cos(a) * radius, std::sin(a) * radius});
            widths.push_back(r * (0.015f + 0.12f * s) * (1 - 0.4f * s));
            const Color c = Mix(Lighter(pic.accent, 0.35f), pic.fill, s);
            centre.push_back(Fade(c, std::pow(1 - s, 0.7f)));
            edge.push_back(Clear(c));
        }
        Ribbon(pen, path, widths, 0, 1, centre, edge);
    }
    Glow(pen, origin, r * 0.24f, r * 0.24f, Fade(Lighter(pic.accent, 0.5f), 0.95f));
}

void PaintStar(Pen& pen, const Picture& pic, float hw, float hh) {
    Glow(pen, {0, 0}, hw, hh, Fade(pic.fill, 0.35f));
    const float ro = 0.92f, ri = 0.44f;
    Contour c;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float k = i % 2 == 0 ? ro : ri;
        c.push_back({std::cos(a) * hw * k, std::sin(a) * hh * k});
    }
    const Vec2 origin{};
    const Color f = pic.fill;
    for (int i = 0; i < 10; i += 2) {
        const Vec2 before = c[static_cast<std::size_t>((i + 9) % 10)], tip = c[static_cast<std::size_t>(i)];
        const Vec2 after = c[static_cast<std::size_t>(i + 1)];
        pen.Tri(origin, Lighter(f, 0.55f), before, Lighter(f, 0.2f), tip, Lighter(f, 0.3f));
        pen.Tri(origin, Lighter(f, 0.3f), tip, Darker(f, 0.05f), after, Darker(f, 0.25f));
    }
    const auto m = Miters(c, true, &origin);
    Stroke(pen, c, m, -0.7f, 1.6f, Flat(Fade(Lighter(pic.accent, 0.2f), 0.9f)));
}

void PaintPlanet(Pen& pen, const Picture& pic, float hw, float hh) {
    const float r = std::min(hw, hh);
    const float tilt = -0.33f;
    const float ringX = r * 0.98f, ringY = r * 0.3f;
    const float body = r * 0.56f;
    Glow(pen, {0, 0}, r, r, Fade(pic.fill, 0.3f));

    auto ringPoint = [&](float a, float k) { return Rotated({std::cos(a) * ringX * k, std::sin(a) * ringY * k}, tilt); };
    const Color ringLight = Lighter(pic.accent, 0.25f), ringDark = Darker(pic.accent, 0.2f);
    // The ring as two bands with a gap, from angle a0 to a1 (the far half first, the near half over the body).
    auto ring = [&](float a0, float a1) {
        constexpr int kSteps = 36;
        const float f = pen.Feather() / ringY;
        const float bands[][2] = {{0.72f, 0.84f}, {0.87f, 1.0f}};
        for (int i = 0; i < kSteps; ++i) {
            const float u = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
            const float v = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
            for (const auto& band : bands) {
                const float k0 = band[0], k1 = band[1];
                const Color in = Fade(ringDark, 0.9f), out = Fade(ringLight, 0.95f);
                pen.Tri(ringPoint(u, k0), in, ringPoint(u, k1), out, ringPoint(v, k1), out);
                pen.Tri(ringPoint(u, k0), in, ringPoint(v, k1), out, ringPoint(v, k0), in);
                pen.Tri(ringPoint(u, k1), out, ringPoint(u, k1 + f), Clear(out), ringPoint(v, k1 + f), Clear(out));
                pen.Tri(ringPoint(u, k1), out, ringPoint(v, k1 + f), Clear(out), ringPoint(v, k1), out);
                pen.Tri(ringPoint(u, k0 - f), Clear(in), ringPoint(u, k0), in, ringPoint(v, k0), in);
                pen.Tri(ringPoint(u, k0 - f), Clear(in), ringPoint(v, k0), in, ringPoint(v, k0 - f), Clear(in));
            }
        }
    };
    ring(kPi, kTau);

    const Vec2 origin{};
    const Contour disc = Ellipse(body, body, Segments(body, pen));
    const auto m = Miters(disc, true, &origin);
    const Color lit = Lighter(pic.fill, 0.1f), shade = Darker(pic.fill, 0.6f);
    Fill(pen, disc, m, {-body * 0.3f, -body * 0.35f}, Lighter(pic.fill, 0.45f),
         [&](Vec2 p) { return Mix(lit, shade, Shadowed(p)); });
    // Two soft cloud bands across the globe, following the ring's tilt.
    for (auto [y0, y1] : {std::pair{-0.35f, -0.15f}, std::pair{0.1f, 0.32f}}) {
        Contour chord;
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            const float y = body * (y0 + (y1 - y0) * static_cast<float>(i) / kSteps);
            chord.push_back(Rotated({std::sqrt(std::max(body * body - y * y, 0.0f)) * 0.97f, y}, tilt));
        }
        for (int i = kSteps; i >= 0; --i) {
            const float y = body * (y0 + (y1 - y0) * static_cast<float>(i) / kSteps);
            chord.push_back(Rotated({-std::sqrt(std::max(body * body - y * y, 0.0f)) * 0.97f, y}, tilt));
        }
        const Vec2 hub = Rotated({0, body * (y0 + y1) / 2}, tilt);
        const Color band = Fade(Darker(pic.fill, 0.3f), 0.35f);
        for (std::size_t i = 0; i < chord.size(); ++i)
            pen.Tri(hub, band, chord[i], Clear(band), chord[(i + 1) % chord.size()], Clear(band));
    }
    ring(0, kPi);
}


// The triangles of a shape, in the pen's frame.
void BuildShape(Pen& pen, const Picture& pic, float hw, float hh) {
    switch (pic.shape) {
    case Shape::None: break;
    case Shape::Rect:
        pen.Tri({-hw, -hh}, pic.fill, {hw, -hh}, pic.fill, {hw, hh}, pic.fill);
        pen.Tri({-hw, -hh}, pic.fill, {hw, hh}, pic.fill, {-hw, hh}, pic.fill);
        break;
    case Shape::RoundRect: PaintRoundRect(pen, pic, hw, hh); break;
    case Shape::Panel: PaintPanel(pen, pic, hw, hh); break;
    case Shape::Disc: PaintDisc(pen, pic, hw, hh); break;
    case Shape::Ring: PaintRing(pen, pic, hw, hh); break;
    case Shape::Gem: PaintGem(pen, pic, hw, hh); break;
    case Shape::Orb: PaintOrb(pen, pic, hw, hh); break;
    case Shape::Zigzag: PaintZigzag(pen, pic, hw, hh); break;
    case Shape::Spiral: PaintSpiral(pen, pic, hw, hh); break;
    case Shape::Star: PaintStar(pen, pic, hw, hh); break;
    case Shape::Planet: PaintPlanet(pen, pic, hw, hh); break;
    }
}

// Fills coloured triangles into ARGB pixels, each blended over what is there ("over", with straight alpha).
// Cached pictures are drawn with this rather than by the renderer: a software renderer blends every triangle
// through a temporary surface of its bounding box, which made a large picture cost tens of milliseconds.
// Pixel centres are sampled; a shared edge belongs to exactly one of its two triangles, so soft fans show no seams.
void FillTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<std::uint32_t>& pixels, int width, int height) {
    struct Edge {
        float a, b, c;   // e(x, y) = a x + b y + c, positive inside
        bool inclusive;  // a pixel centre exactly on the edge counts
    };
    auto edge = [](SDL_FPoint p, SDL_FPoint q) {
        Edge e{-(q.y - p.y), q.x - p.x, (q.y - p.y) * p.x - (q.x - p.x) * p.y, false};
        e.inclusive = e.a > 0 || (e.a == 0 && e.b < 0);
        return e;
    };
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3) {
        const SDL_Vertex* v0 = &vertices[t];
        const SDL_Vertex* v1 = &vertices[t + 1];
        const SDL_Vertex* v2 = &vertices[t + 2];
        float area = (v1->position.x - v0->position.x) * (v2->position.y - v0->position.y) -
                     (v1->position.y - v0->position.y) * (v2->position.x - v0->position.x);
        if (std::fabs(area) < 1e-6f) continue;
        if (area < 0) {
            std::swap(v1, v2);
            area = -area;
        }
        // The weight of each corner is the edge function of the opposite edge.
        const Edge edges[3] = {edge(v1->position, v2->position), edge(v2->position, v0->position),
                               edge(v0->position, v1->position)};
        // Colour channels 0..255, alpha 0..1, by corner.
        float c[3][4];
        const SDL_Vertex* corners[3] = {v0, v1, v2};
        for (int i = 0; i < 3; ++i) {
            const SDL_Color& k = corners[i]->color;
            c[i][0] = k.r;
            c[i][1] = k.g;
            c[i][2] = k.b;
            c[i][3] = k.a / 255.0f;
        }
        const bool uniform = std::memcmp(&v0->color, &v1->color, sizeof(SDL_Color)) == 0 &&
                             std::memcmp(&v0->color, &v2->color, sizeof(SDL_Color)) == 0;
        const float minY = std::min({v0->position.y, v1->position.y, v2->position.y});
        const float maxY = std::max({v0->position.y, v1->position.y, v2->position.y});
        const float minX = std::min({v0->position.x, v1->position.x, v2->position.x});
        const float maxX = std::max({v0->position.x, v1->position.x, v2->position.x});
        const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
        const int bx0 = std::max(0, static_cast<int>(std::floor(minX))), bx1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
        for (int y = y0; y <= y1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            int x0 = bx0, x1 = bx1;
            for (const Edge& e : edges) {
                const float k = e.b * yc + e.c;
                if (e.a == 0) {
                    if (k < 0 || (k == 0 && !e.inclusive)) x1 = -1;
                    continue;
                }
                const float cross = -k / e.a - 0.5f;  // where the edge crosses this row, in pixel indices
                if (e.a > 0) {
                    x0 = std::max(x0, e.inclusive ? static_cast<int>(std::ceil(cross)) : static_cast<int>(std::floor(cross)) + 1);
                } else {
                    x1 = std::min(x1, e.inclusive ? static_cast<int>(std::floor(cross)) : static_cast<int>(std::ceil(cross)) - 1);
                }
            }
            if (x0 > x1) continue;
            const float xc = static_cast<float>(x0) + 0.5f;
            float w[3], dw[3];
            for (int i = 0; i < 3; ++i) {
                w[i] = (edges[i].a * xc + edges[i].b * yc + edges[i].c) / area;
                dw[i] = edges[i].a / area;
            }
            std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = x0; x <= x1; ++x) {
                float r, g, b, a;
                if (uniform) {
                    r = c[0][0], g = c[0][1], b = c[0][2], a = c[0][3];
                } else {
                    r = w[0] * c[0][0] + w[1] * c[1][0] + w[2] * c[2][0];
                    g = w[0] * c[0][1] + w[1] * c[1][1] + w[2] * c[2][1];
                    b = w[0] * c[0][2] + w[1] * c[1][2] + w[2] * c[2][2];
                    a = w[0] * c[0][3] + w[1] * c[1][3] + w[2] * c[2][3];
                    w[0] += dw[0];
                    w[1] += dw[1];
                    w[2] += dw[2];
                }
                if (a <= 0.5f / 255) continue;
                a = std::min(a, 1.0f);
                const std::uint32_t d = row[x];
                if (d >> 24 != 0) {
                    // Straight-alpha "over": what shows through keeps its share of the new opacity.
                    const float keep = static_cast<float>(d >> 24) * (1.0f / 255) * (1 - a);
                    const float total = a + keep, inv = 1 / total;
                    r = (r * a + static_cast<float>((d >> 16) & 0xff) * keep) * inv;
                    g = (g * a + static_cast<float>((d >> 8) & 0xff) * keep) * inv;
                    b = (b * a + static_cast<float>(d & 0xff) * keep) * inv;
                    a = total;
                }
                row[x] = (static_cast<std::uint32_t>(a * 255 + 0.5f) << 24) |
                         (static_cast<std::uint32_t>(std::min(r, 255.0f) + 0.5f) << 16) |
                         (static_cast<std::uint32_t>(std::min(g, 255.0f) + 0.5f) << 8) |
                         static_cast<std::uint32_t>(std::min(b, 255.0f) + 0.5f);
            }
        }
    }
}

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

}  // namespace

float PicturePainter::Overhang(Shape shape) {
    switch (shape) {
    case Shape::Panel: return 26;
    case Shape::RoundRect: return 10;
    default: return 4;
    }
}

PicturePainter::PicturePainter(SDL_Renderer* renderer, GlyphAtlas& atlas) : renderer_(renderer), atlas_(atlas) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

PicturePainter::~PicturePainter() { ClearCache(); }

void PicturePainter::ClearCache() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
    cache_.clear();
    cachedBytes_ = 0;
}

void PicturePainter::Flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

void PicturePainter::Evict() {
    while (cachedBytes_ > kCacheBudget) {
        auto oldest = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->second.lastUsed < frame_ && (oldest == cache_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == cache_.end()) return;  // everything is on screen now
        cachedBytes_ -= static_cast<std::size_t>(oldest->second.width) * static_cast<std::size_t>(oldest->second.height) * 4;
        SDL_DestroyTexture(oldest->second.texture);
        cache_.erase(oldest);
    }
}

const PicturePainter::Cached* PicturePainter::CacheFor(const Picture& picture, const CopyPlan& plan, bool dimmed) {
    const Vec2 size = plan.size;
    CacheKey key{picture.shape, Packed(picture.fill), Packed(picture.accent), picture.glyph,
                 static_cast<int>(size.x * 4), static_cast<int>(size.y * 4), plan.scale, dimmed};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    const float scale = plan.scale;
    Cached entry;
    entry.width = plan.width;
    entry.height = plan.height;
    entry.lastUsed = frame_;
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, entry.width, entry.height);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);

    const Placement inside{{static_cast<float>(entry.width) / 2, static_cast<float>(entry.height) / 2}, size, {scale, scale}, 0};
    const Shade plain{Color{255, 255, 255, 255}, dimmed};
    Pen pen(vertices_, inside, plain);
    BuildShape(pen, picture, size.x / 2, size.y / 2);
    // Clear pixels take the picture's own colour, so a scaled copy's filtering fades edges into it, not to black.
    const SDL_Color base = pen.Out(picture.fill);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height),
                                      (static_cast<std::uint32_t>(base.r) << 16) | (static_cast<std::uint32_t>(base.g) << 8) | base.b);
    FillTriangles(vertices_, pixels, entry.width, entry.height);
    vertices_.clear();
    // A glyph drawn on top later leaves opaque pixels opaque.
    if (software_) entry.core = OpaqueCore(pixels, entry.width, entry.height);
    SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), entry.width * 4);
    if (!picture.glyph.empty()) {
        // Drawn between other drawing: the target, its view and clip are put back as they were.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_Rect clip{}, view{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_RenderGetViewport(renderer_, &view);
        SDL_SetRenderTarget(renderer_, entry.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        PaintGlyph(picture.glyph, picture, inside, plain);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_RenderSetViewport(renderer_, &view);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }

    cachedBytes_ += static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    auto placed = cache_.emplace(std::move(key), entry).first;
    Evict();
    return &placed->second;
}

PicturePainter::CopyPlan PicturePainter::Plan(const Picture& picture, const Placement& at) {
    CopyPlan plan;
    if (picture.shape == Shape::None || picture.shape == Shape::Rect || at.size.x <= 0 || at.size.y <= 0) return plan;
    const float sx = std::fabs(at.scale.x), sy = std::fabs(at.scale.y);
    if (sx <= 0 || sy <= 0) return plan;
    float scale = CacheScale(std::max(sx, sy));
    // Large faint glows (nebulae, auras) are soft all over: half the pixels look the same and cost a quarter.
    const bool soft = picture.shape == Shape::Disc || picture.shape == Shape::Orb || picture.shape == Shape::Spiral;
    if (soft && picture.fill.a < 64 && std::max(at.size.x, at.size.y) * scale >= 256) scale /= 2;
    const Vec2 size{std::round(at.size.x * 4) / 4, std::round(at.size.y * 4) / 4};
    const int w = static_cast<int>(std::ceil(size.x * scale)), h = static_cast<int>(std::ceil(size.y * scale));
    const int margin = static_cast<int>(std::ceil(Overhang(picture.shape) * scale));
    if (w <= 0 || h <= 0 || w + 2 * margin > kLargestCached || h + 2 * margin > kLargestCached) return plan;
    plan.cached = true;
    plan.size = size;
    plan.scale = scale;
    plan.width = w + 2 * margin;
    plan.height = h + 2 * margin;
    const float dw = static_cast<float>(plan.width) * sx / scale, dh = static_cast<float>(plan.height) * sy / scale;
    plan.destination = {at.center.x - dw / 2, at.center.y - dh / 2, dw, dh};
    plan.flip = (at.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    return plan;
}

bool PicturePainter::ResamplesUnderClip(const Picture& picture, const Placement& at) {
    const CopyPlan plan = Plan(picture, at);
    // Turned or mirrored copies are resampled whole before they are clipped; a plain copy of another size is
    // resampled within the clip, from source pixels that SDL rounds to where the clip cuts it.
    if (!plan.cached || at.rotation != 0 || plan.flip != 0) return false;
    return static_cast<int>(plan.destination.w) != plan.width || static_cast<int>(plan.destination.h) != plan.height;
}

void PicturePainter::Paint(const Picture& picture, const Placement& at, const Shade& shade) {
    if (picture.shape == Shape::None || at.size.x <= 0 || at.size.y <= 0) return;
    if (std::fabs(at.scale.x) <= 0 || std::fabs(at.scale.y) <= 0) return;
    const CopyPlan plan = Plan(picture, at);
    const Cached* cached = plan.cached ? CacheFor(picture, plan, shade.dimmed) : nullptr;
    if (!cached) {
        DrawShape(picture, at, shade);
        return;
    }
    SDL_SetTextureColorMod(cached->texture, shade.tint.r, shade.tint.g, shade.tint.b);
    SDL_SetTextureAlphaMod(cached->texture, shade.tint.a);
    const SDL_FRect& d = plan.destination;
    if (cached->core.w > 0 && at.rotation == 0 && plan.flip == 0 && shade.tint.a == 255 &&
        static_cast<int>(d.w) == cached->width && static_cast<int>(d.h) == cached->height) {
        // A plain copy lands on whole pixels (the software renderer drops the fraction), so the pieces do too.
        CopyAroundCore(renderer_, cached->texture, cached->width, cached->height, cached->core, static_cast<int>(d.x),
                       static_cast<int>(d.y));
        return;
    }
    SDL_RenderCopyExF(renderer_, cached->texture, nullptr, &plan.destination, at.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(plan.flip));
}

void PicturePainter::DrawShape(const Picture& picture, const Placement& at, const Shade& shade) {
    const float hw = at.size.x / 2, hh = at.size.y / 2;
    Pen pen(vertices_, at, shade);
    switch (picture.shape) {
    case Shape::None: break;
    case Shape::Rect:
        if (at.rotation == 0) {
            // The flat rectangle (backgrounds, bars) is a plain fill: the fastest path, even in software.
            const SDL_Color c = pen.Out(picture.fill);
            const float w = at.size.x * std::fabs(at.scale.x), h = at.size.y * std::fabs(at.scale.y);
            const SDL_FRect r{at.center.x - w / 2, at.center.y - h / 2, w, h};
            SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            BuildShape(pen, picture, hw, hh);
        }
        break;
    default: BuildShape(pen, picture, hw, hh); break;
    }
    Flush();
    if (!picture.glyph.empty()) PaintGlyph(picture.glyph, picture, at, shade);
}

void PicturePainter::PaintGlyph(const std::string& glyph, const Picture& picture, const Placement& at,
                                const Shade& shade) {
    // Sizes are kept to even steps of the node's own size, so a node that is scaled by a tween reuses its glyph.
    const float side = std::min(at.size.x, at.size.y);
    const int size = std::clamp(static_cast<int>(std::lround(side * 0.5f / 2)) * 2, 10, 96);
    auto key = std::make_pair(glyph, size);
    auto it = glyphMeshes_.find(key);
    if (it == glyphMeshes_.end()) {
        GlyphMesh mesh;
        atlas_.Layout(glyph, size, kWhite, 0, TextAlign::Center, mesh);
        it = glyphMeshes_.emplace(std::move(key), std::move(mesh)).first;
    }
    // Light glyphs on dark pictures, dark ones on light pictures.
    const bool lightPicture = picture.shape != Shape::Spiral && Luminance(picture.fill) > 185;
    const Color ink = lightPicture ? Color::Rgb(0x1c1a33) : Color::Rgb(0xfffaf0);
    Shade inked = shade;
    inked.tint = {static_cast<std::uint8_t>(shade.tint.r * ink.r / 255), static_cast<std::uint8_t>(shade.tint.g * ink.g / 255),
                  static_cast<std::uint8_t>(shade.tint.b * ink.b / 255), shade.tint.a};
    PaintText(it->second, size, at, inked);
}

void PicturePainter::PaintText(const GlyphMesh& mesh, int fontSize, const Placement& at, const Shade& shade) {
    if (mesh.vertices.empty()) return;
    SDL_Texture* page = atlas_.Page(mesh.atlasPage);
    if (!page) return;
    Pen pen(vertices_, at, shade);
    // A soft drop shadow lifts text off busy pictures.
    const Vec2 offset{0, std::max(1.5f, static_cast<float>(fontSize) * 0.06f)};
    for (const GlyphVertex& v : mesh.vertices) {
        Color shadow = Fade(kBlack, 0.5f * v.color.a / 255.0f);
        pen.Vertex(v.position + offset, shadow, v.uv);
    }
    for (const GlyphVertex& v : mesh.vertices) pen.Vertex(v.position, v.color, v.uv);
    Flush(page);
}

void PicturePainter::PaintEffect(const Effect& effect, const Placement& at, const Shade& shade) {
    if (!effect.Playing()) return;
    Vec2 size = at.size;
    if (size.x <= 0 || size.y <= 0) size = {160, 160};
    const float radius = std::max(size.x, size.y) / 2;
    const float seconds = effect.Elapsed();
    const float length = std::max(effect.duration, 0.01f);
    const float t = std::clamp(seconds / length, 0.0f, 1.0f);
    const float fade = effect.loop ? 1 : std::min(1.0f, (1 - t) / 0.25f);
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&effect) >> 4);
    const Color color = effect.color;
    Pen pen(vertices_, at, shade);

    switch (effect.style) {
    case EffectStyle::Sparkle:
        for (std::uint32_t i = 0; i < 9; ++i) {
            const Vec2 p{(Hash(seed + i * 3) - 0.5f) * size.x * 0.9f, (Hash(seed + i * 3 + 1) - 0.5f) * size.y * 0.9f};
            const float phase = Hash(seed + i * 3 + 2);
            const float period = 0.7f + 0.6f * phase;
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
        if (t < 0.3f) {
            const float k = t / 0.3f;
            Glow(pen, {0, 0}, radius * (0.3f + 0.5f * k), radius * (0.3f + 0.5f * k), Fade(Lighter(color, 0.6f), 0.85f * (1 - k)));
        }
        const float travel = EaseOutCubic(t);
        for (std::uint32_t i = 0; i < 14; ++i) {
            const float angle = static_cast<float>(i) / 14 * kTau + Hash(seed + i) * 0.35f;
            const float speed = 0.65f + 0.35f * Hash(seed + i + 101);
            const Vec2 dir{std::cos(angle), std::sin(angle)};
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
            Band(pen, ring, m, -width * 2.5f, 0, Flat(Clear(color)), Flat(Fade(color, 0.3f * alpha)));
            Stroke(pen, ring, m, 0, width, Flat(Fade(Lighter(color, 0.3f), alpha)));
        }
        break;
    }
    Flush();
}

}  // namespace td
