/*
 * Small value types for points, colours and rectangles, with their arithmetic inline. They hold no
 * shared state and are passed by value, and a default-made one is zero, except Color, which starts
 * as opaque white.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace td {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    // Takes the colour as 0xRRGGBB; the casts keep the low byte of each shift, so 0xFF8000 gives
    // 255, 128, 0 and bits above the lowest 24 are dropped.
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

// Axis-aligned rectangle in layout coordinates (x right, y down), given by its top-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

// The logical layout every screen is designed for: a phone held upright.
inline constexpr float kLayoutWidth = 720;
inline constexpr float kLayoutHeight = 1280;

}  // namespace td
