// Drawn frames in software: the main screen standing still (its pulses and effects running), and the map being
// dragged. The output is a window-sized (450 x 800) picture drawn by SDL's software renderer, as on a machine
// without a GPU; what the window system then does with it is not counted.
#ifdef TIANDAO_BENCH_DRAWS
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "BenchGame.h"
#include "engine/Scene.h"
#include "frontend/Rasteriser.h"
#include "frontend/ShapePainters.h"
#include "SoftwareCanvas.h"
#include "shell/Palette.h"

namespace td::bench {
namespace {

struct DrawnGame {
    BenchGame game;
    SoftwareCanvas canvas;
    Renderer* renderer = canvas.renderer.get();

    // Into a window-sized picture; with `windowed`, into a real window of the desktop's size as the game opens it.
    explicit DrawnGame(bool windowed = false) : canvas(450, 800, SDL_PIXELFORMAT_RGB888, windowed) {
        canvas.Attach(game.game->GetScene());
    }
    void Frame() {
        game.game->Frame(1.0f / 60);
        renderer->Draw(game.game->GetScene());
        renderer->Present();
    }
    // A frame, with the drawing and the copy to the output timed apart as well.
    void TimedFrame(FrameTimes& whole, FrameTimes& draw, FrameTimes& present) {
        whole.Begin();
        game.game->Frame(1.0f / 60);
        draw.Begin();
        renderer->Draw(game.game->GetScene());
        draw.End();
        present.Begin();
        renderer->Present();
        present.End();
        whole.End();
    }
};

// Runs `frames` timed frames, `before` each one; reports the whole frame's median and 99th percentile, and the
// medians of its drawing and of the copy to the output.
template <class F>
void TimeFrames(benchmark::State& state, DrawnGame& d, F before) {
    FrameTimes whole(1 << 20), draw(1 << 20), present(1 << 20);
    AllocationMeter meter;
    for (auto _ : state) {
        before();
        d.TimedFrame(whole, draw, present);
    }
    meter.Report(state);
    draw.Report(state);
    const double drawMedian = state.counters["median_us"];
    present.Report(state);
    const double presentMedian = state.counters["median_us"];
    whole.Report(state);
    state.counters["draw_median_us"] = drawMedian;
    state.counters["present_median_us"] = presentMedian;
}

void BM_DrawnMainScreenFrame(benchmark::State& state) {
    DrawnGame d;
    for (int i = 0; i < 120; ++i) d.Frame();  // still layers and the backdrop are built
    TimeFrames(state, d, [] {});
}
BENCHMARK(BM_DrawnMainScreenFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// A finger held on the empty sky and moved to and fro: the map glides one way, then the other, every frame.
void BM_DrawnDragFrame(benchmark::State& state) {
    DrawnGame d;
    for (int i = 0; i < 120; ++i) d.Frame();
    Scene& scene = d.game.game->GetScene();
    const Vec2 press{560, 760};
    scene.Queue({InputKind::PointerDown, press, 0});
    d.Frame();
    int frame = 0;
    TimeFrames(state, d, [&] {
        const float swing = std::sin(static_cast<float>(frame++) * 0.03f);
        scene.Queue({InputKind::PointerMove, {press.x + 90 * swing, press.y + 60 * swing}, 0});
    });
    state.counters["pans_used"] = d.renderer->PansUsed();
    scene.Queue({InputKind::PointerUp, press, 0});
}
BENCHMARK(BM_DrawnDragFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The same still main screen shown in a window (software rendering, as on a machine without a GPU).
void BM_WindowMainScreenFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    DrawnGame d(true);
    for (int i = 0; i < 120; ++i) d.Frame();
    TimeFrames(state, d, [] {});
}
BENCHMARK(BM_WindowMainScreenFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Painting one cached picture, the largest a screen opens with: a pop-up panel's background of 700 x 1080 layout
// units (752 x 1132 pixels with its shadow's margin), from its triangles into clear pixels, as a first showing does;
// one pixel at a step, four, and eight (where the processor has them).
void BM_PaintPanelPicture(benchmark::State& state) {
    const auto lanes = static_cast<paint::RasterLanes>(state.range(0));
    if (!paint::HasRasterLanes(lanes)) {
        state.SkipWithError("this processor has no such step");
        return;
    }
    const Picture panel{Shape::Panel, Color::Rgb(0x16204a), palette::kGold, ""};  // a pop-up frame's own colours
    const Vec2 size{700, 1080};
    const int margin = static_cast<int>(std::ceil(paint::Overhang(panel.shape)));
    const int width = static_cast<int>(size.x) + 2 * margin, height = static_cast<int>(size.y) + 2 * margin;
    std::vector<SDL_Vertex> vertices;
    paint::Pen pen(vertices, {{static_cast<float>(width) / 2, static_cast<float>(height) / 2}, size}, Shade{});
    paint::BuildShape(pen, panel, size.x / 2, size.y / 2);
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0x16204au);
        paint::FillTriangles(vertices, pixels, width, height, lanes);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["triangles"] = static_cast<double>(vertices.size() / 3);
    state.counters["pixels"] = static_cast<double>(width * height);
}
BENCHMARK(BM_PaintPanelPicture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
}  // namespace td::bench
#endif
