/*
 * Turns a picture into coloured triangles, one painter per shape, centred on the origin with y
 * pointing down. `BuildShape` picks the painter; a typical one makes a contour, gets its miters
 * and lays fills, bands and strokes along it, in colours derived from the picture's fill and
 * accent. Painting order stands in for depth: what goes to the pen later covers what came before,
 * so shadows and glows come early and highlights late. Nothing is kept between calls. `Overhang`
 * has to agree with how far the shadows here reach.
 */
#include "frontend/ShapePainters.h"

namespace td::paint {
namespace {

// Light falls from the upper left: 0 on the lit side of a shape's rim, 1 on the shadowed side.
float Shadowed(Vec2 p) { return (Dot(Normalized(p), Normalized({0.55f, 0.8f})) + 1) / 2; }

void PaintRoundRect(Pen& pen, const Picture& pic, float hw, float hh) {
    // The corner radius follows the shorter side up to a cap: with half-extents 100 x 30 it is
    // 12.6, and from a shorter half-extent of about 62 on it stays at 26.
    const float radius = std::min(std::min(hw, hh) * 0.42f, 26.0f);
    const Contour outline = RoundedRect(hw, hh, radius);
    const Vec2 origin{};
    const auto m = Miters(outline, true, &origin);

    // A soft shadow just below the face.
    const Contour shadow = RoundedRect(hw, hh, radius, {0, 3});
    const auto ms = Miters(shadow, true, &origin);
    // Shadow and gloss are scaled by the fill's alpha, so they fade along with a translucent
    // button: at alpha 128 the shadow's 0.28 becomes about 0.14.
    const Color dark = Fade(kBlack, 0.28f * pic.fill.a / 255.0f);
    Band(pen, shadow, ms, -2, 5, Flat(dark), Flat(Clear(dark)));

    const Color top = Lighter(pic.fill, 0.24f), bottom = Darker(pic.fill, 0.22f);
    auto face = [&](Vec2 p) { return Mix(top, bottom, (p.y + hh) / (2 * hh)); };
    Fill(pen, outline, m, origin, face(origin), face);

    // Gloss over the upper half.
    const float gh = std::max(hh / 2 - 2, 1.0f);
    // The gloss starts 3 units below the top edge and ends 1 above the middle: for `hh` 30, `gh`
    // is 13 and it spans y -27 to -1. The lower limits keep its size positive on tiny buttons.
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
    // Lower and wider than a button's shadow, so the panel seems to float higher. It ends 16 units
    // outside a contour already moved down by 7, the 23 that `Overhang` must cover.
    Band(pen, shadow, ms, -4, 16, Flat(dark), Flat(Clear(dark)));

    const Color top = Lighter(pic.fill, 0.10f), bottom = Darker(pic.fill, 0.25f);
    auto body = [&](Vec2 p) { return Mix(top, bottom, (p.y + hh) / (2 * hh)); };
    // The fan's centre sits above the middle and is lighter than the body, so the panel looks lit
    // from above.
    const Vec2 hub{0, -hh * 0.45f};
    Fill(pen, outline, m, hub, Lighter(pic.fill, 0.16f), body);

    // The gold frame: a bright band with a darker lower edge, a fine inner line and jewelled corners.
    const Color goldTop = Lighter(pic.accent, 0.35f), goldBottom = Darker(pic.accent, 0.3f);
    auto gold = [&](Vec2 p) { return Mix(goldTop, goldBottom, (p.y + hh) / (2 * hh)); };
    Stroke(pen, outline, m, -2.5f, 3.5f, gold);
    const float inset = 9;
    // Only past 18 units in both half-extents is there room for the inner line, jewels and
    // highlight: the inner rectangle then still has half-extents above 9.
    if (hw > inset * 2 && hh > inset * 2) {
        // The inset shrinks the corner radius too, so that the inner line follows the frame round
        // the corners: 22 becomes 15, and it never goes below 3.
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
        // Transparent at both ends, so the highlight dies away before the rounded corners; the
        // second colour list makes it fade across its width as well.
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
    // The lightest colour sits at a centre moved up and left, and the rim darkens towards the
    // lower right; together they make the flat disc look like a ball.
    Fill(pen, outline, m, {-hw * 0.28f, -hh * 0.32f}, Lighter(pic.fill, 0.42f), rim);
    // 7% of the smaller half-extent, 2.8 at 40, but at least 1.6 so that a small disc keeps a
    // visible rim.
    const float width = std::max(1.6f, std::min(hw, hh) * 0.07f);
    const Color goldTop = Lighter(pic.accent, 0.3f), goldBottom = Darker(pic.accent, 0.3f);
    Stroke(pen, outline, m, -width / 2, width, [&](Vec2 p) { return Mix(goldTop, goldBottom, (p.y + hh) / (2 * hh)); });
}

// A bright line along a closed contour with a soft glow on both sides, `width` wide.
void GlowingLine(Pen& pen, const Picture& pic, const Contour& c, float width, float glow) {
    const Vec2 origin{};
    const auto m = Miters(c, true, &origin);
    const Color halo = Fade(pic.fill, 0.35f), core = Lighter(pic.fill, 0.5f);
    // Positive offsets lie outside the contour and negative ones inside, and each band runs from
    // the lower offset to the higher. That is why the inner bands take their two colours in the
    // opposite order.
    Band(pen, c, m, width / 2, width / 2 + glow, Flat(halo), Flat(Clear(halo)));
    Band(pen, c, m, -width / 2 - glow, -width / 2, Flat(Clear(halo)), Flat(halo));
    Band(pen, c, m, -width / 2, 0, Flat(pic.fill), Flat(core));
    Band(pen, c, m, 0, width / 2, Flat(core), Flat(pic.fill));
    // One more thin band on either side fades the line's solid edge, which would otherwise look
    // jagged against the fainter halo.
    const float f = pen.Feather();
    Band(pen, c, m, width / 2, width / 2 + f, Flat(pic.fill), Flat(Clear(pic.fill)));
    Band(pen, c, m, -width / 2 - f, -width / 2, Flat(Clear(pic.fill)), Flat(pic.fill));
}

void PaintRing(Pen& pen, const Picture& pic, float hw, float hh) {
    const float width = std::max(3.0f, std::min(hw, hh) * 0.12f);
    const float glow = width * 0.7f;
    // The contour is pulled in by half the line and the whole glow, so the glow ends on the
    // picture's edge: with half-extents of 50, `width` is 6, `glow` 4.2 and `rx` 42.8, and 42.8 +
    // 3 + 4.2 is 50 again.
    const float rx = std::max(hw - width / 2 - glow, 1.0f), ry = std::max(hh - width / 2 - glow, 1.0f);
    GlowingLine(pen, pic, Ellipse(rx, ry, Segments(std::max(rx, ry), pen)), width, glow);
}

// A ring's line around a rectangle, its corners rounded like a button face's.
void PaintOutline(Pen& pen, const Picture& pic, float hw, float hh) {
    const float width = std::max(3.0f, std::min(hw, hh) * 0.1f);
    const float glow = width * 0.7f;
    const float rx = std::max(hw - width / 2 - glow, 1.0f), ry = std::max(hh - width / 2 - glow, 1.0f);
    // The corner radius comes from the shrunken rectangle, with a button's factor and cap.
    GlowingLine(pen, pic, RoundedRect(rx, ry, std::min(std::min(rx, ry) * 0.42f, 26.0f)), width, glow);
}

void PaintGem(Pen& pen, const Picture& pic, float hw, float hh) {
    Glow(pen, {0, 0}, hw, hh, Fade(pic.fill, 0.4f));
    // Maps fractions of the full size to local units, with 12% left free for the glow: `fx` 0.5
    // lands at 0.88 `hw`. It adds no offset, so it also serves for displacements, as in the
    // twinkle at the end.
    auto P = [&](float fx, float fy) { return Vec2{fx * 2 * hw * 0.88f, fy * 2 * hh * 0.88f}; };
    // Three points along the flat top, four along the widest line and one at the bottom; the
    // facets are triangles between these. A corner gets its own colour in each facet, and those
    // jumps make the cut visible.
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
    // `t1` is left out because it lies on the straight line from `t0` to `t2`.
    const Contour outline{t0, t2, g3, b, g0};
    const auto m = Miters(outline, true, &inside);
    Stroke(pen, outline, m, -0.7f, 1.6f, Flat(Lighter(pic.accent, 0.3f)));
    Twinkle(pen, t0 + P(0.1f, 0.07f), std::min(hw, hh) * 0.22f, kWhite, Fade(kWhite, 0.2f));
}

void PaintOrb(Pen& pen, const Picture& pic, float hw, float hh) {
    // The body takes 62% of the extents and leaves the rest to the glow.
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
    // Covers the outer fifth of the body and grows in strength with `Shadowed`, so it vanishes on
    // the side that is lit already.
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
        // Tapers from 0.16 to 0.03 of `hw`: with `hw` 20, from 3.2 at the top to 0.6 at the point.
        widths.push_back(hw * (0.16f - 0.13f * static_cast<float>(i) / 5));
    }
    const std::size_t n = path.size();
    const Color glow = Fade(pic.accent, 0.45f), core = Mix(pic.fill, kWhite, 0.8f);
    Glow(pen, {0, 0}, hw * 0.7f, hh * 0.8f, Fade(pic.accent, 0.22f));
    // The two factors multiply the widths: the glow spreads from the middle line to 2.2 times the
    // bolt's own edge.
    Ribbon(pen, path, widths, 0, 2.2f, std::vector<Color>(n, glow), std::vector<Color>(n, Clear(glow)));
    Ribbon(pen, path, widths, 0, 1, std::vector<Color>(n, core), std::vector<Color>(n, pic.fill));
    std::vector<float> feathered = widths;
    // Keeps the division below away from zero when a width is 0.
    for (float& w : feathered) w = std::max(w, 0.01f);
    const float f = pen.Feather();
    std::vector<float> outer;
    // The feather as a factor of the width: width 2 and feather 1 give 1.5.
    for (float w : feathered) outer.push_back((w + f) / w);
    // Soft edge: from the body's edge to one pixel beyond it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A ribbon takes one outer factor for both ends, so each segment is drawn by itself with
        // the smaller of its two. That is the wider end's, so the fade is a full feather there and
        // narrower at the thin end.
        Ribbon(pen, {path[i], path[i + 1]}, {feathered[i], feathered[i + 1]}, 1, std::min(outer[i], outer[i + 1]),
               {pic.fill, pic.fill}, {Clear(pic.fill), Clear(pic.fill)});
    }
}

void PaintSpiral(Pen& pen, const Picture& pic, float hw, float hh) {
    // The smaller half-extent serves both axes, so the spiral stays round in an oblong picture.
    const float r = std::min(hw, hh);
    const Vec2 origin{};
    const Contour inner = Ellipse(r * 0.75f, r * 0.75f, Segments(r, pen));
    const auto mi = Miters(inner, true, &origin);
    const Color deep = Fade(Darker(pic.fill, 0.75f), 0.95f), mid = Fade(pic.fill, 0.55f);
    for (std::size_t i = 0; i < inner.size(); ++i)
        pen.Tri(origin, deep, inner[i], mid, inner[(i + 1) % inner.size()], mid);
    // Carries on from the fan's edge at 0.75 `r` in the same colour and fades to nothing at `r`.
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
            // Each arm winds through 2.3 half-turns while its radius grows from 0.06 to 0.9 of
            // `r`.
            const float a = start + s * 2.3f * kPi;
            path.push_back({std::cos(a) * radius, std::sin(a) * radius});
            // Widens quickly, then levels off: 0.015 `r` at the eye, 0.06 halfway, 0.081 at the
            // end.
            widths.push_back(r * (0.015f + 0.12f * s) * (1 - 0.4f * s));
            const Color c = Mix(Lighter(pic.accent, 0.35f), pic.fill, s);
            // The power below 1 holds the brightness longer than a straight fade: halfway it is
            // still about 0.62.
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
        // Starts straight up and steps 36 degrees; even points are tips and odd ones the notches
        // between them.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float k = i % 2 == 0 ? ro : ri;
        c.push_back({std::cos(a) * hw * k, std::sin(a) * hh * k});
    }
    const Vec2 origin{};
    const Color f = pic.fill;
    for (int i = 0; i < 10; i += 2) {
        // Adding 9 instead of subtracting 1 keeps the index from going negative: tip 0 takes notch
        // 9. `after` needs no wrap, as the last tip is 8.
        const Vec2 before = c[static_cast<std::size_t>((i + 9) % 10)], tip = c[static_cast<std::size_t>(i)];
        const Vec2 after = c[static_cast<std::size_t>(i + 1)];
        // Each tip is split down its middle into a lighter and a darker half, which gives the star
        // a folded look.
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

    // A point on the tilted ellipse: `a` is the angle and `k` the share of the ring's full size, 1
    // being its outer edge.
    auto ringPoint = [&](float a, float k) { return Rotated({std::cos(a) * ringX * k, std::sin(a) * ringY * k}, tilt); };
    const Color ringLight = Lighter(pic.accent, 0.25f), ringDark = Darker(pic.accent, 0.2f);
    // The ring as two bands with a gap, from angle a0 to a1 (the far half first, the near half over the body).
    auto ring = [&](float a0, float a1) {
        constexpr int kSteps = 36;
        // The feather as a share of the ring, measured on its short axis. On the long axis the
        // same share comes out about 3.3 times as wide.
        const float f = pen.Feather() / ringY;
        const float bands[][2] = {{0.72f, 0.84f}, {0.87f, 1.0f}};
        for (int i = 0; i < kSteps; ++i) {
            const float u = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
            const float v = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
            for (const auto& band : bands) {
                const float k0 = band[0], k1 = band[1];
                const Color in = Fade(ringDark, 0.9f), out = Fade(ringLight, 0.95f);
                // Per step and band: two triangles for the band itself, two for the fade beyond
                // its outer edge and two for the fade inside its inner edge.
                pen.Tri(ringPoint(u, k0), in, ringPoint(u, k1), out, ringPoint(v, k1), out);
                pen.Tri(ringPoint(u, k0), in, ringPoint(v, k1), out, ringPoint(v, k0), in);
                pen.Tri(ringPoint(u, k1), out, ringPoint(u, k1 + f), Clear(out), ringPoint(v, k1 + f), Clear(out));
                pen.Tri(ringPoint(u, k1), out, ringPoint(v, k1 + f), Clear(out), ringPoint(v, k1), out);
                pen.Tri(ringPoint(u, k0 - f), Clear(in), ringPoint(u, k0), in, ringPoint(v, k0), in);
                pen.Tri(ringPoint(u, k0 - f), Clear(in), ringPoint(v, k0), in, ringPoint(v, k0 - f), Clear(in));
            }
        }
    };
    // From pi to tau the sine is negative, so this is the upper half, behind the globe. It has to
    // come before the body, which then hides its middle; the lower half follows once globe and
    // clouds are done.
    ring(kPi, kTau);

    const Vec2 origin{};
    const Contour disc = Ellipse(body, body, Segments(body, pen));
    const auto m = Miters(disc, true, &origin);
    const Color lit = Lighter(pic.fill, 0.1f), shade = Darker(pic.fill, 0.6f);
    Fill(pen, disc, m, {-body * 0.3f, -body * 0.35f}, Lighter(pic.fill, 0.45f),
         [&](Vec2 p) { return Mix(lit, shade, Shadowed(p)); });
    // Two soft cloud bands across the globe, following the ring's tilt.
    for (auto [y0, y1] : {std::pair{-0.35f, -0.15f}, std::pair{0.1f, 0.32f}}) {
        // The band's outline as one closed loop: down the right side of the globe and back up the
        // left.
        Contour chord;
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            const float y = body * (y0 + (y1 - y0) * static_cast<float>(i) / kSteps);
            // Half the globe's width at this height, less 3% to stay inside its edge: for a `body`
            // of 100 and y -35, about 90.9.
            chord.push_back(Rotated({std::sqrt(std::max(body * body - y * y, 0.0f)) * 0.97f, y}, tilt));
        }
        for (int i = kSteps; i >= 0; --i) {
            const float y = body * (y0 + (y1 - y0) * static_cast<float>(i) / kSteps);
            chord.push_back(Rotated({-std::sqrt(std::max(body * body - y * y, 0.0f)) * 0.97f, y}, tilt));
        }
        // The colour is strongest at this centre and clear all round the outline, so the band has
        // no visible border.
        const Vec2 hub = Rotated({0, body * (y0 + y1) / 2}, tilt);
        const Color band = Fade(Darker(pic.fill, 0.3f), 0.35f);
        for (std::size_t i = 0; i < chord.size(); ++i)
            pen.Tri(hub, band, chord[i], Clear(band), chord[(i + 1) % chord.size()], Clear(band));
    }
    ring(0, kPi);
}

}  // namespace

// Tied to the shadows above: a panel's ends 7 + 16 = 23 units below its edge and a button's 3 + 5
// = 8, so both values leave a little over. A wider shadow there needs a larger value here.
float Overhang(Shape shape) {
    switch (shape) {
    case Shape::Panel: return 26;
    case Shape::RoundRect: return 10;
    default: return 4;
    }
}

void BuildShape(Pen& pen, const Picture& pic, float hw, float hh) {
    // There is no default case: a shape added to the enum draws nothing until it gets a painter
    // here.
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
    case Shape::Outline: PaintOutline(pen, pic, hw, hh); break;
    }
}

}  // namespace td::paint
