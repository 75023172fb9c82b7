#include "frontend/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace td::paint {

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

}  // namespace td::paint
