#include "shell/NightSky.h"

#include <cmath>
#include <cstdint>

#include "effects/CameraMover.h"
#include "effects/CilckUi.h"
#include "effects/MapMove.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

constexpr float kPi = 3.14159265f;

// Star positions come from their own fixed sequence: the sky looks the same in every run and never
// takes draws from the game's random source.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Pick(int count) { return static_cast<int>(Next() * static_cast<float>(count)) % count; }

private:
    std::uint32_t state_;
};

Color WithAlpha(Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// A soft cloud of light: concentric discs, each smaller and a little brighter, slightly off-centre.
void Nebula(Node& layer, Scatter& s, Vec2 centre, float radius, Color color) {
    const float scales[] = {1.0f, 0.84f, 0.68f, 0.52f, 0.38f, 0.24f};
    const std::uint8_t alphas[] = {8, 9, 10, 12, 14, 16};
    for (int i = 0; i < 6; ++i) {
        const float r = radius * scales[i];
        const Vec2 at{centre.x + s.Range(-0.16f, 0.16f) * radius, centre.y + s.Range(-0.16f, 0.16f) * radius};
        const Color c = WithAlpha(color, alphas[i]);
        ui::Picture(layer, "Nebula", at, {r * 2, r * 2 * s.Range(0.8f, 1.0f)}, Picture{Shape::Disc, c, WithAlpha(c, 0), ""});
    }
}

// A faint point of light: a tiny square reads as a star at this size and is the cheapest thing to draw.
void Speck(Node& layer, Scatter& s, Vec2 at) {
    static constexpr Color kTints[] = {Color::Rgb(0xffffff), Color::Rgb(0xcfe0ff), Color::Rgb(0xfff0c8), Color::Rgb(0xb8c8ff)};
    const float roll = s.Next();
    const float side = roll < 0.55f ? 2.0f : roll < 0.9f ? 3.0f : 4.0f;
    const Color c = WithAlpha(kTints[s.Pick(4)], static_cast<std::uint8_t>(s.Range(110, 240)));
    ui::Picture(layer, "Speck", at, {side, side}, Picture{Shape::Rect, c, c, ""});
}

}  // namespace

NightSky::NightSky(Node& content, Tweens& tweens) {
    content.size = {kWidth, kHeight};
    sky = &ui::Box(content, "Sky", {0, 0}, {kWidth, kHeight});
    BuildFarSky(tweens);
    BuildNearSky(tweens);
    mapBgPos = &ui::Box(content, "mapBgPos", {0, 0}, {kWidth, kHeight});
    mapBgPos->movesWhole = true;
    BuildWorld();
}

void NightSky::BuildFarSky(Tweens&) {
    // The night itself lies in the farthest layer: a panned picture of it is then opaque, the cheapest to copy.
    farSky = &ui::Box(*sky, "FarSky", {0, 0}, {kWidth, kHeight});
    farSky->movesWhole = true;
    ui::Box(*farSky, "Night", {0, 0}, {kWidth, kHeight})
        .Add<Image>(Picture{Shape::Rect, Color::Rgb(0x070b22), Color::Rgb(0x070b22), ""});
    Scatter s(20260101u);
    struct Cloud {
        Vec2 centre;
        float radius;
        Color color;
    };
    const Cloud clouds[] = {
        {{-250, -540}, 330, Color::Rgb(0x6b3fc0)},
        {{310, -140}, 270, Color::Rgb(0x1d8a9e)},
        {{-210, 380}, 350, Color::Rgb(0x2f4fc8)},
        {{270, 720}, 290, Color::Rgb(0xa23c82)},
        {{360, -820}, 210, Color::Rgb(0x3a6fd8)},
    };
    for (const Cloud& c : clouds) Nebula(*farSky, s, c.centre, c.radius, c.color);
    for (int i = 0; i < 200; ++i) Speck(*farSky, s, {s.Range(-560, 560), s.Range(-900, 900)});
}

void NightSky::BuildNearSky(Tweens& tweens) {
    nearSky = &ui::Box(*sky, "NearSky", {0, 0}, {kWidth, kHeight});
    nearSky->movesWhole = true;
    Scatter s(77123u);
    // The milky way: a gentle arc of pale light from the upper right to the lower left, dense with specks.
    auto band = [](float t) {
        return Vec2{560 - 1120 * t + 160 * std::sin(t * kPi), -1060 + 2120 * t};
    };
    for (int i = 0; i <= 14; ++i) {
        const float t = static_cast<float>(i) / 14;
        const float r = s.Range(120, 190);
        const Color c = WithAlpha(Color::Rgb(i % 2 ? 0x8a7fe0 : 0x6f8fe8), 12);
        ui::Picture(*nearSky, "MilkyWay", band(t), {r * 2.2f, r * 1.6f}, Picture{Shape::Disc, c, WithAlpha(c, 0), ""});
    }
    for (int i = 0; i < 120; ++i) {
        const Vec2 at = band(s.Next());
        const float spread = (s.Next() + s.Next() + s.Next() - 1.5f) * 180;
        Speck(*nearSky, s, {at.x + spread, at.y + spread * 0.3f});
    }
    // Brighter stars with a glow, and a few that twinkle.
    static constexpr Color kStar[] = {Color::Rgb(0xffffff), Color::Rgb(0xd6e6ff), Color::Rgb(0xffe9b8)};
    for (int i = 0; i < 36; ++i) {
        const float d = s.Range(9, 17);
        const Color c = kStar[s.Pick(3)];
        ui::Picture(*nearSky, "Star", {s.Range(-680, 680), s.Range(-1040, 1040)}, {d, d},
                    Picture{Shape::Orb, c, Color::Rgb(0xffffff), ""});
    }
    for (int i = 0; i < 10; ++i) {
        const float d = s.Range(18, 30);
        const Color c = kStar[s.Pick(3)];
        Image& star = ui::Picture(*nearSky, "Twinkle", {s.Range(-640, 640), s.Range(-1000, 1000)}, {d, d},
                                  Picture{Shape::Star, c, Color::Rgb(0xffffff), ""});
        star.GetNode().rotation = s.Range(-12, 12);
        CilckUi::Attach(star.GetNode(), tweens);
    }
    // Two far worlds at the edges of the map, found by panning.
    ui::Picture(*sky, "FarWorld", {-520, -760}, {150, 150},
                Picture{Shape::Planet, Color::Rgb(0x9b5a3c, 230), Color::Rgb(0xd9b38c, 200), ""});
    ui::Picture(*sky, "FarWorld", {560, 860}, {124, 124},
                Picture{Shape::Planet, Color::Rgb(0x3f8f78, 230), Color::Rgb(0xbfe0d0, 200), ""});
    ui::Picture(*sky, "FarWorld", {-600, 560}, {70, 70},
                Picture{Shape::Orb, Color::Rgb(0xc8a0ff, 220), Color::Rgb(0xffffff), ""});
}

void NightSky::BuildWorld() {
    // Child 0: the halo around the world, with an orbit and a small moon on it. The halo holds still: large
    // translucent discs rescaled every frame are the costliest thing a software renderer can be asked to draw.
    Node& halo = ui::Box(*mapBgPos, "WorldHalo", {0, 0}, {760, 760});
    Node& glow = ui::Box(halo, "Glow", {0, 0}, {760, 760});
    ui::Picture(glow, "Aura", {0, 0}, {680, 680}, Picture{Shape::Disc, Color::Rgb(0xe8c15a, 12), Color::Rgb(0xe8c15a, 0), ""});
    ui::Picture(glow, "Aura", {0, 0}, {520, 520}, Picture{Shape::Disc, Color::Rgb(0x5ab4ff, 16), Color::Rgb(0x5ab4ff, 0), ""});
    ui::Picture(glow, "Aura", {0, 0}, {400, 400}, Picture{Shape::Disc, Color::Rgb(0xbfe0ff, 20), Color::Rgb(0xbfe0ff, 0), ""});
    ui::Picture(halo, "Orbit", {0, 0}, {700, 220}, Picture{Shape::Ring, Color::Rgb(0xe8c15a, 45), Color::Rgb(0xe8c15a, 0), ""});
    ui::Picture(halo, "Moon", {-120, 103}, {38, 38}, Picture{Shape::Orb, Color::Rgb(0xf1e6c8), Color::Rgb(0xffffff), ""});

    // Child 1: the world. Collectibles drift towards it and are taken in when they touch it.
    world = &ui::Box(*mapBgPos, "Map", {0, 0}, {300, 300});
    world->Add<Image>(Picture{Shape::Planet, Color::Rgb(0x2f7fd6), Color::Rgb(0xf2c55c), ""});
    Node& plate = ui::Box(*world, "NamePlate", {0, 186}, {176, 44});
    plate.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 190), palette::kGold, ""});
    ui::Label(plate, "worldNameTxt", {0, 0}, {176, 44}, "小世界", 26, palette::kGoldPale);
    worldNameTxt = plate.ChildAt(0);
}

void NightSky::ConnectCamera(CameraMover& camera) {
    MapMove::Attach(*sky, camera);
    camera.AddParallax(*farSky, 0.35f);
    camera.AddParallax(*nearSky, 0.7f);
    camera.AddTraveller(*mapBgPos, 1);
    camera.xMax = (kWidth - kLayoutWidth) / 2;
    camera.xMin = -camera.xMax;
    camera.yMax = (kHeight - kLayoutHeight) / 2;
    camera.yMin = -camera.yMax;
}

}  // namespace td
