/*
 * Splits triangles into horizontal runs of pixels and hands each run to a span filler chosen by
 * how many pixels it takes at a step. A triangle is turned to one winding, its edge functions
 * bound the run on each row, and one Span, updated row by row, carries the run's start, length,
 * corner colours and weights to the filler. Triangles are drawn in list order, since later ones
 * blend over earlier ones.
 */
#include "frontend/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "frontend/CpuHasAvx2.h"
#include "frontend/RasterSpan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace td::paint {

using SpanFiller = void (*)(const Span&);
// Built for AVX2 in a file of its own; null when that build has no AVX2.
SpanFiller SpanFillerAvx2();

namespace {

#if defined(__SSE2__)
// The operations FillSpanVectors needs, in four lanes. With kMasked false there are no masked
// loads or stores here, unlike the eight-lane set.
struct Sse2 : WeightChain {
    using F = __m128;
    using I = __m128i;
    static constexpr int kLanes = 4;
    static constexpr bool kMasked = false;
    // Four pixels' weights, turned into a vector of each corner's.
    static void Step(Chain& w, Chain dw, F& w0, F& w1, F& w2) {
        // The weights advance by one addition per pixel, as in the AVX2 Step, so rounding builds
        // up the same way at either width; adding four times dw at once could round differently.
        // On return w stands at the fifth pixel.
        F p0 = w, p1 = w = _mm_add_ps(w, dw), p2 = w = _mm_add_ps(w, dw), p3 = w = _mm_add_ps(w, dw);
        w = _mm_add_ps(w, dw);
        _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
        w0 = p0, w1 = p1, w2 = p2;
    }
    static F Set(float v) { return _mm_set1_ps(v); }
    static I Set32(int v) { return _mm_set1_epi32(v); }
    // This load needs a 16-byte aligned address; the pixel loads and stores below do not, as a run
    // may start at any pixel.
    static F LoadFloats(const float* p) { return _mm_load_ps(p); }
    static I Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const I*>(p)); }
    static void Store(std::uint32_t* p, I v) { _mm_storeu_si128(reinterpret_cast<I*>(p), v); }
    static F Add(F a, F b) { return _mm_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm_div_ps(a, b); }
    static F Min(F a, F b) { return _mm_min_ps(a, b); }
    static bool Any(F m) { return _mm_movemask_ps(m) != 0; }
    static F Greater(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F ToFloat(I v) { return _mm_cvtepi32_ps(v); }
    static I ToInt(F v) { return _mm_cvttps_epi32(v); }
    static F AsFloat(I v) { return _mm_castsi128_ps(v); }
    static I AsInt(F v) { return _mm_castps_si128(v); }
    static I And(I a, I b) { return _mm_and_si128(a, b); }
    static I Or(I a, I b) { return _mm_or_si128(a, b); }
    static I Not(I a) { return _mm_xor_si128(a, _mm_set1_epi32(-1)); }
    static I Eq32(I a, I b) { return _mm_cmpeq_epi32(a, b); }
    static I Srl32(I v, int n) { return _mm_srli_epi32(v, n); }
    static I Sll32(I v, int n) { return _mm_slli_epi32(v, n); }
    // Works bit by bit, so each lane of m must be all ones or all zeros, as the comparisons give.
    static F Select(F m, F x, F y) { return _mm_or_ps(_mm_and_ps(m, x), _mm_andnot_ps(m, y)); }
    static I Select(I m, I x, I y) { return _mm_or_si128(_mm_and_si128(m, x), _mm_andnot_si128(m, y)); }
};

void FillSpanSse2(const Span& span) { FillSpanVectors<Sse2>(span); }
#endif

// Null means this width cannot be used here, either because the processor lacks it or because the
// build does.
SpanFiller FillerFor(RasterLanes lanes) {
    switch (lanes) {
    case RasterLanes::Eight:
        if (CpuHasAvx2()) return SpanFillerAvx2();
        return nullptr;
    case RasterLanes::Four:
#if defined(__SSE2__)
        return FillSpanSse2;
#else
        return nullptr;
#endif
    case RasterLanes::One: return FillSpanScalar;
    }
    return nullptr;
}

struct Edge {
    float a, b, c;   // e(x, y) = a x + b y + c, positive inside
    bool inclusive;  // a pixel centre exactly on the edge counts
};

// Swapping p and q negates a and b, so of two triangles sharing an edge with the same winding
// exactly one finds it inclusive. For p (0,0) and q (4,0), a is 0 and b is 4: not inclusive;
// reversed, b is -4 and it is.
Edge EdgeOf(SDL_FPoint p, SDL_FPoint q) {
    Edge e{-(q.y - p.y), q.x - p.x, (q.y - p.y) * p.x - (q.x - p.x) * p.y, false};
    e.inclusive = e.a > 0 || (e.a == 0 && e.b < 0);
    return e;
}

void FillTriangle(const SDL_Vertex* v0, const SDL_Vertex* v1, const SDL_Vertex* v2, std::uint32_t* pixels, int width,
                  int height, SpanFiller fill) {
    float area = (v1->position.x - v0->position.x) * (v2->position.y - v0->position.y) -
                 (v1->position.y - v0->position.y) * (v2->position.x - v0->position.x);
    // This is twice the signed area; slivers are dropped before anything is divided by it.
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    // The weight of each corner is the edge function of the opposite edge.
    const Edge edges[3] = {EdgeOf(v1->position, v2->position), EdgeOf(v2->position, v0->position),
                           EdgeOf(v0->position, v1->position)};
    // Colour channels 0..255, alpha 0..1, by corner.
    float c[3][4];
    // Taken after the swap, so that corner i still lies opposite edges[i].
    const SDL_Vertex* corners[3] = {v0, v1, v2};
    for (int i = 0; i < 3; ++i) {
        const SDL_Color& k = corners[i]->color;
        c[i][0] = k.r;
        c[i][1] = k.g;
        c[i][2] = k.b;
        c[i][3] = k.a / 255.0f;
    }
    Span span{};
    span.corners = c;
    span.uniform = std::memcmp(&v0->color, &v1->color, sizeof(SDL_Color)) == 0 &&
                   std::memcmp(&v0->color, &v2->color, sizeof(SDL_Color)) == 0;
    // Only a uniform triangle can be judged by one corner's alpha.
    if (span.uniform && c[0][3] <= kFaintest) return;
    // One pixel to the right adds a to an edge function; divided by area, the three weights sum to
    // one.
    for (int i = 0; i < 3; ++i) span.dw[i] = edges[i].a / area;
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
                // A level edge takes or rejects the whole row. Since x0 is never below 0, an x1 of
                // -1 empties the run, and later edges can only narrow it.
                if (k < 0 || (k == 0 && !e.inclusive)) x1 = -1;
                continue;
            }
            const float cross = -k / e.a - 0.5f;  // where the edge crosses this row, in pixel indices
            // With a = 2 and k = -7, cross is 3, so the run starts at pixel 3, whose centre lies
            // on the edge. The neighbour has a = -2 and k = 7, the same cross, and ends at pixel
            // 2.
            if (e.a > 0) {
                x0 = std::max(x0, e.inclusive ? static_cast<int>(std::ceil(cross)) : static_cast<int>(std::floor(cross)) + 1);
            } else {
                x1 = std::min(x1, e.inclusive ? static_cast<int>(std::floor(cross)) : static_cast<int>(std::ceil(cross)) - 1);
            }
        }
        if (x0 > x1) continue;
        if (!span.uniform) {
            // Weights are worked out afresh at each row's first pixel centre, so rounding from
            // stepping does not carry from row to row.
            const float xc = static_cast<float>(x0) + 0.5f;
            for (int i = 0; i < 3; ++i) span.w[i] = (edges[i].a * xc + edges[i].b * yc + edges[i].c) / area;
        }
        span.pixels = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x0;
        span.count = x1 - x0 + 1;
        fill(span);
    }
}

}  // namespace

bool HasRasterLanes(RasterLanes lanes) { return FillerFor(lanes) != nullptr; }

void FillTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<std::uint32_t>& pixels, int width, int height) {
    // Chosen once, on the first call, and kept for the life of the process.
    static const RasterLanes widest = HasRasterLanes(RasterLanes::Eight)  ? RasterLanes::Eight
                                      : HasRasterLanes(RasterLanes::Four) ? RasterLanes::Four
                                                                          : RasterLanes::One;
    FillTriangles(vertices, pixels, width, height, widest);
}

void FillTriangles(const std::vector<SDL_Vertex>& vertices, std::vector<std::uint32_t>& pixels, int width, int height,
                   RasterLanes lanes) {
    SpanFiller fill = FillerFor(lanes);
    // An unavailable width still draws, one pixel at a time.
    if (!fill) fill = FillSpanScalar;
    // One or two vertices left over at the end are ignored. The pixels must hold at least width
    // times height entries, as rows are clamped to those sizes alone.
    for (std::size_t t = 0; t + 2 < vertices.size(); t += 3)
        FillTriangle(&vertices[t], &vertices[t + 1], &vertices[t + 2], pixels.data(), width, height, fill);
}

}  // namespace td::paint
