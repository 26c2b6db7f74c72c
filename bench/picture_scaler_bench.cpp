// What drawing the picture on the CPU costs at common window sizes: all of it, as after a
// resize, and the part a small change of the frame needs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/picture_scaler.h"

namespace flonk {
namespace {

struct Scaled {
  explicit Scaled(const benchmark::State& state)
      : size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
        scaler(size, PlanDisplay(size, Aspect::Vga4x3)),
        pixels(static_cast<std::size_t>(size.width) * size.height),
        colours(XrgbColours(VgaPalette())) {
    std::mt19937 random(7);
    for (auto& pixel : frame) pixel = static_cast<std::uint8_t>(random());
  }
  void Render(const Rect& area) {
    scaler.Render(frame, colours, area, pixels.data(),
                  static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) * size.width);
    benchmark::DoNotOptimize(pixels.data());
  }
  Size size;
  PictureScaler scaler;
  std::vector<std::uint32_t> pixels;
  Colours colours;
  Pixels frame{};
};

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({960, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

void BM_ScaleWholePicture(benchmark::State& state) {
  Scaled s(state);
  for (auto _ : state) s.Render({0, 0, s.size.width, s.size.height});
  state.SetItemsProcessed(state.iterations() * s.size.width * s.size.height);
}
BENCHMARK(BM_ScaleWholePicture)->Apply(Sizes);

// The menu's first entry changing colour: one row of text, 32 characters wide.
void BM_ScaleTextRow(benchmark::State& state) {
  Scaled s(state);
  const Rect area = s.scaler.OutputArea({32, 56, 256, 8});
  for (auto _ : state) s.Render(area);
}
BENCHMARK(BM_ScaleTextRow)->Apply(Sizes);

// A game piece moving: one tile of the comparison.
void BM_ScaleOneTile(benchmark::State& state) {
  Scaled s(state);
  const Rect area = s.scaler.OutputArea({144, 96, 16, 8});
  for (auto _ : state) s.Render(area);
}
BENCHMARK(BM_ScaleOneTile)->Apply(Sizes);

}  // namespace
}  // namespace flonk
