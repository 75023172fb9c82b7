#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "engine/Geometry.h"

// The geometry every picture and effect is drawn from: colours, contours, and the pen that turns shapes in a node's
// own frame into coloured triangles in layout pixels.
namespace td {

// Where a node is drawn: its centre in layout pixels, its size before scale, its world scale and its rotation
// (degrees clockwise, around the centre).
struct Placement {
    Vec2 center;
    Vec2 size;
    Vec2 scale{1, 1};  // output pixels per local unit, the output's own scale included
    float rotation = 0;
    float viewScale = 1;  // the output's pixels per layout unit, part of `scale`
};

// How a node's colours are changed on the way out: multiplied by a tint, and greyed when dimmed.
struct Shade {
    Color tint{255, 255, 255, 255};
    bool dimmed = false;
};

namespace paint {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2 * kPi;

inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

inline Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return ToByte(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}
inline Color Lighter(Color c, float t) { return Mix(c, Color{255, 255, 255, c.a}, t); }
inline Color Darker(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }
inline Color Fade(Color c, float alpha) {
    c.a = ToByte(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f));
    return c;
}
inline Color Clear(Color c) { return Fade(c, 0); }
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

inline float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-6f ? v * (1 / len) : Vec2{0, 0};
}
inline Vec2 Rotated(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A small, stable hash in [0, 1], so effects look the same from frame to frame.
inline float Hash(std::uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / static_cast<float>(0x7fffffff);
}

inline float EaseOutCubic(float t) {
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
    // A vertex already in output pixels.
    void VertexAt(SDL_FPoint p, Color c, Vec2 uv) { out_.push_back({p, Out(c), {uv.x, uv.y}}); }
    bool Turned() const { return sin_ != 0 || cos_ != 1; }
    bool Mirrored() const { return scale_.x < 0 || scale_.y < 0; }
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
int Segments(float radius, const Pen& pen);
Contour Ellipse(float rx, float ry, int segments, Vec2 centre = {});
Contour RoundedRect(float hw, float hh, float radius, Vec2 centre = {});
// Offset directions of a contour's vertices: unit outward normals lengthened at corners so bands keep their width.
// With `inside` given the normals point away from it (closed shapes); without, to the left of the path.
std::vector<Vec2> Miters(const Contour& c, bool closed, const Vec2* inside);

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

inline auto Flat(Color c) {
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
void Glow(Pen& pen, Vec2 centre, float rx, float ry, Color centreColor);
// An open path drawn as a ribbon whose half-width varies along it; colour from centre line to edge.
void Ribbon(Pen& pen, const Contour& path, const std::vector<float>& halfWidths, float from, float to,
            const std::vector<Color>& centre, const std::vector<Color>& edge);
// A four-pointed twinkle.
void Twinkle(Pen& pen, Vec2 at, float size, Color core, Color tips);
void Diamond(Pen& pen, Vec2 at, float size, Color color);

}  // namespace paint
}  // namespace td
