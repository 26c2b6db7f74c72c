#pragma once
// Where the 320x200 picture goes on the host's screen, and how it is scaled there: whole
// multiples with the nearest pixel, and only the fraction left over smoothed, so that every
// pixel row of the picture keeps the same height. Pure arithmetic, no window.
#include <cstdint>

namespace flonk {

// How the picture's pixels are shaped: as on a VGA monitor (320x200 filling a 4:3 screen, so
// pixels a fifth taller than wide) or square.
enum class Aspect : std::uint8_t { Vga4x3, Square };

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// How one output of a given size shows the picture.
struct DisplayPlan {
  Rect picture;    // the picture's rectangle in output pixels; black bars around it
  int scaleX = 1;  // the whole multiples of the picture in the intermediate image
  int scaleY = 1;
  // Whether the intermediate image (320*scaleX x 200*scaleY) still needs the smoothed last
  // step to reach `picture`; when false it is the picture itself.
  bool smoothed = false;
  bool operator==(const DisplayPlan&) const = default;
};

// The picture's proportions in screen units: 320x240 or 320x200.
Size PictureShape(Aspect aspect);

// The largest rectangle of the picture's shape inside an output of `output` pixels, centred,
// and the whole multiples that come closest to it from below. `maxTexture` bounds the
// intermediate image on either side.
DisplayPlan PlanDisplay(Size output, Aspect aspect, int maxTexture = 16384);

// A window of `scale` times the picture's shape.
Size WindowSize(int scale, Aspect aspect);

// The largest whole multiple of the picture's shape that fits into `room`; at least 1.
int LargestWindowScale(Size room, Aspect aspect);

}  // namespace flonk
