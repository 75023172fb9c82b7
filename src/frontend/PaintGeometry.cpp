/*
 * Builds outlines as lists of points and turns them into coloured triangles for a Pen. Ellipse and
 * RoundedRect make closed contours that do not repeat their first point, so loops over them wrap
 * with a modulo. Miters gives each contour point an offset direction, which Ribbon scales by its
 * half-widths and Diamond hands on to Fill. Glow and Twinkle need no offsets and fan triangles out
 * from a middle point.
 */
#include "frontend/PaintGeometry.h"

namespace td::paint {

// Enough segments that a circle's edge strays less than a third of a pixel from the true curve.
int Segments(float radius, const Pen& pen) {
    const float pixels = std::max(radius * pen.PixelScale(), 1.0f);
    // This is half the angle of one segment: a chord strays from its arc by radius * (1 - cos(half
    // angle)), solved here for 0.3 pixels. At 100 pixels, acos(0.997) is about 0.0775, and kPi
    // over that rounds up to 41 segments.
    const float step = std::acos(std::max(1 - 0.3f / pixels, -1.0f));
    return std::clamp(static_cast<int>(std::ceil(kPi / std::max(step, 1e-3f))), 16, 96);
}

Contour Ellipse(float rx, float ry, int segments, Vec2 centre) {
    Contour c;
    c.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The quarter turn back puts the first point at the smallest y.
        const float a = static_cast<float>(i) * kTau / static_cast<float>(segments) - kPi / 2;
        c.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
    }
    return c;
}

Contour RoundedRect(float hw, float hh, float radius, Vec2 centre) {
    // A radius above the shorter half-side would make the corner centres cross over.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    const int steps = std::clamp(static_cast<int>(radius / 2.5f), 2, 10);
    const Vec2 corners[4] = {{-hw + radius, -hh + radius}, {hw - radius, -hh + radius},
                             {hw - radius, hh - radius}, {-hw + radius, hh - radius}};
    Contour c;
    auto push = [&](Vec2 p) {
        p = p + centre;
        // Neighbouring arcs meet in one point when the radius takes up a whole half-side, and a
        // zero radius folds each arc into its corner. Dropping repeats avoids edges of no length,
        // which have no normal.
        if (c.empty() || (p - c.back()).Length() > 1e-3f) c.push_back(p);
    };
    for (int k = 0; k < 4; ++k) {
        const float start = kPi + static_cast<float>(k) * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + static_cast<float>(i) * (kPi / 2) / static_cast<float>(steps);
            push(corners[k] + Vec2{std::cos(a) * radius, std::sin(a) * radius});
        }
    }
    // The last arc can end where the first began, a repeat that push cannot see as it compares
    // with the previous point.
    if (c.size() > 1 && (c.front() - c.back()).Length() <= 1e-3f) c.pop_back();
    return c;
}

// Offset directions of a contour's vertices: unit outward normals lengthened at corners so bands keep their width.
// With `inside` given the normals point away from it (closed shapes); without, to the left of the path.
std::vector<Vec2> Miters(const Contour& c, bool closed, const Vec2* inside) {
    const std::size_t n = c.size();
    std::vector<Vec2> edges;
    // An open path needs at least two points, since its ends read the first and last edge below.
    const std::size_t edgeCount = closed ? n : n - 1;
    Vec2 last{0, -1};
    for (std::size_t i = 0; i < edgeCount; ++i) {
        const Vec2 a = c[i], b = c[(i + 1) % n];
        Vec2 normal = Normalized({b.y - a.y, a.x - b.x});
        // A repeated point gives an edge without direction, so it borrows the normal of the edge
        // before it.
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
        // At a right-angled corner the cosine is 0.707 and the miter 1.414 long, which keeps both
        // bands at full width. The floor of 0.35 stops sharp spikes at about 2.86 times the width.
        const float cosHalf = std::max(Dot(m, after), 0.35f);
        miters[i] = m * (1 / cosHalf);
    }
    return miters;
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
    // The half-widths and both colour lists need an entry for each path point. `from` and `to` are
    // fractions of the half-width, so 0 to 1 fills the ribbon and a larger `from` leaves a gap
    // along the middle.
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
        // Even points are the tips and odd ones the notches between them: size 10 gives radii 10
        // and 2. The colours below follow the same parity, and with eight points it still holds
        // where the last wraps to the first.
        const float r = i % 2 == 0 ? size : size * 0.2f;
        c.push_back(at + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    for (std::size_t i = 0; i < c.size(); ++i)
        pen.Tri(at, core, c[i], i % 2 == 0 ? tips : core, c[(i + 1) % c.size()], (i + 1) % 2 == 0 ? tips : core);
}

void Diamond(Pen& pen, Vec2 at, float size, Color color) {
    const Contour c{at + Vec2{0, -size}, at + Vec2{size * 0.7f, 0}, at + Vec2{0, size}, at + Vec2{-size * 0.7f, 0}};
    // The middle serves as the inside point, so the normals face outwards whichever way the
    // contour runs.
    const auto m = Miters(c, true, &at);
    Fill(pen, c, m, at - Vec2{0, size * 0.3f}, Lighter(color, 0.5f), Flat(color));
}

}  // namespace td::paint
