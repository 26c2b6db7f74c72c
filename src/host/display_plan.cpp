/*
 * Fits the picture's shape into an output, centres it and splits the enlargement into whole
 * multiples and a smoothed remainder. The window sizes come from the same PictureShape, so window
 * and picture agree in proportion.
 */
#include "host/display_plan.h"

#include <algorithm>

#include "screen/frame.h"

namespace flonk {

namespace {

// a * b / c to the nearest whole number, halves up; all non-negative.
int MulDivRounded(int a, int b, int c) {
  // The product is taken in 64 bits because two int sizes multiplied could overflow int.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  return static_cast<int>((product + c / 2) / c);
}

}  // namespace

Size PictureShape(Aspect aspect) {
  return aspect == Aspect::Vga4x3 ? Size{320, 240} : Size{kScreenWidth, kScreenHeight};
}

DisplayPlan PlanDisplay(Size output, Aspect aspect, int maxTexture) {
  const Size shape = PictureShape(aspect);
  const int outW = std::max(output.width, 0);
  const int outH = std::max(output.height, 0);
  Rect picture;
  // Whichever side of the output is the narrower one for this shape sets the size.
  if (static_cast<std::int64_t>(outW) * shape.height <=
      static_cast<std::int64_t>(outH) * shape.width) {
    picture.width = outW;
    picture.height = std::min(outH, MulDivRounded(outW, shape.height, shape.width));
  } else {
    picture.height = outH;
    picture.width = std::min(outW, MulDivRounded(outH, shape.width, shape.height));
  }
  picture.x = (outW - picture.width) / 2;
  picture.y = (outH - picture.height) / 2;

  DisplayPlan plan;
  plan.picture = picture;
  // An output of 1920x1080 at 4:3 gives a 1440x1080 picture; 1440 / 320 and 1080 / 200 round down
  // to 4 and 5, so 1280x1000 is smoothed up to it. The inner max keeps the upper bound at 1 or
  // more, as std::clamp needs.
  plan.scaleX = std::clamp(picture.width / kScreenWidth, 1, std::max(maxTexture / kScreenWidth, 1));
  plan.scaleY =
      std::clamp(picture.height / kScreenHeight, 1, std::max(maxTexture / kScreenHeight, 1));
  plan.smoothed =
      picture.width != kScreenWidth * plan.scaleX || picture.height != kScreenHeight * plan.scaleY;
  return plan;
}

Size WindowSize(int scale, Aspect aspect) {
  const Size shape = PictureShape(aspect);
  return {shape.width * scale, shape.height * scale};
}

int LargestWindowScale(Size room, Aspect aspect) {
  const Size shape = PictureShape(aspect);
  // Room smaller than the shape divides to 0 and is raised to 1, so the window may then exceed it.
  return std::max(1, std::min(room.width / shape.width, room.height / shape.height));
}

}  // namespace flonk
