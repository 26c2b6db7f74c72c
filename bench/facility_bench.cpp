// What the drawing and text operations cost: a game step must stay far inside one 55 ms tick.
#include <benchmark/benchmark.h>

#include "host/virtual/virtual_host.h"
#include "screen/facility.h"

namespace flonk {
namespace {

struct Bench {
  Bench() {
    host.SetTimeLimit(std::chrono::hours(24 * 365));
    screen.SetScreenMode(13);
  }
  // Declared before the screen, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  VirtualHost host;
  ScreenFacility screen{host};
};

void BM_PutImageXor8x8(benchmark::State& state) {
  Bench b;
  SpriteImage image = SpriteImage::ForSize(8, 8);
  b.screen.FillBox(0, 0, 7, 7, 14);
  b.screen.CaptureImage(0, 0, 7, 7, image);
  // The circle's start cell in NewGame. Exclusive-or makes each pass undo the one before, so the
  // screen only alternates between two states.
  for (auto _ : state) b.screen.PutImage(211, 189, image, PutAction::Xor);
}
BENCHMARK(BM_PutImageXor8x8);

void BM_FillBox9x9(benchmark::State& state) {
  Bench b;
  // The box EraseSquare fills for a piece at 2, 2: both corners count, so 2 to 10 is nine pixels.
  for (auto _ : state) b.screen.FillBox(2, 2, 10, 10, 0);
}
BENCHMARK(BM_FillBox9x9);

void BM_PrintTextRow(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.screen.SetTextPosition(1, 1);
    b.screen.PrintText("Du hast gewonnen !!!");
  }
}
BENCHMARK(BM_PrintTextRow);

void BM_ScrollTextWindow(benchmark::State& state) {
  Bench b;
  b.screen.SetTextPosition(24, 1);
  for (auto _ : state) b.screen.PrintText("");
}
BENCHMARK(BM_ScrollTextWindow);

void BM_CaptureStrip221x13(benchmark::State& state) {
  Bench b;
  SpriteImage strip(3002);
  for (auto _ : state) {
    // One RippleRow step at row 60, shifted right, with a buffer as large as kStripBufferBytes
    // (1501 * 2 = 3002).
    b.screen.CaptureImage(40, 60, 260, 72, strip);
    b.screen.PutImage(41, 60, strip, PutAction::Copy);
  }
}
BENCHMARK(BM_CaptureStrip221x13);

}  // namespace
}  // namespace flonk
