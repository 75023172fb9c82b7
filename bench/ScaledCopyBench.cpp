// The scaled copy of a bouncing panel's picture: a 720 x 1100 picture (colours times opacity, an opaque middle and a
// soft rim) stretched to a bounce's scales and blended onto a 720 x 1280 opaque picture, as each bounce frame does.
#ifdef TIANDAO_BENCH_DRAWS
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "frontend/ScaledCopy.h"

namespace td::bench {
namespace {

void BM_ScaledCopy(benchmark::State& state) {
    constexpr int kW = 720, kH = 1100, kOutW = 720, kOutH = 1280;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int edge = std::min(std::min(x, kW - 1 - x), std::min(y, kH - 1 - y));
            const std::uint32_t a = edge >= 16 ? 235u : static_cast<std::uint32_t>(edge * 14);
            const std::uint32_t c = a * static_cast<std::uint32_t>((x ^ y) & 0xff) / 255;
            picture[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)] = (a << 24) | (c << 16) | (c << 8) | (a / 2);
        }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kOutW) * kOutH, 0xff101830u);
    ScaledCopy copy;
    const float scale = static_cast<float>(state.range(0)) / 1000;
    const int w = static_cast<int>(kW * scale), h = static_cast<int>(kH * scale);
    const ScaledCopy::Box to{(kOutW - w) / 2, (kOutH - h) / 2, w, h}, clip{0, 0, kOutW, kOutH};
    for (auto _ : state) {
        copy.Blend(picture.data(), kW, kH, to, clip, out.data(), kOutW * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ns_a_pixel"] = benchmark::Counter(static_cast<double>(w) * h * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaledCopy)->Arg(950)->Arg(980)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace td::bench
#endif
