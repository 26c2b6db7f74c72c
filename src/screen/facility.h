#pragma once
// The program's screen, keyboard and clock: everything the game asks of the machine. It keeps
// the DOS-era behaviour (frame buffer, text grid, key queue, timer ticks, errors) and reaches
// the machine only through a Host.
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/frame.h"
#include "screen/host.h"
#include "screen/key_queue.h"
#include "screen/random.h"
#include "screen/sprite_image.h"

namespace flonk {

enum class PutAction { Copy, Xor };
enum class LineEnd : bool { No, Yes };

struct TextCursor {
  int row = 1;     // 1-25
  int column = 1;  // 1-40; 41 after a character in column 40, until the next one wraps
  bool operator==(const TextCursor&) const = default;
};

// Clip rectangle (inclusive, screen pixels) and the origin that drawing coordinates start from.
struct Viewport {
  int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
  int originX = 0, originY = 0;
  bool operator==(const Viewport&) const = default;
};

class ScreenFacility {
 public:
  explicit ScreenFacility(Host& host);

  // Screen, text and drawing. Coordinates and colours arrive as the game's numbers and are
  // taken to whole 16-bit values on the way in (ToInteger16, integer16.h).
  void SetScreenMode(int mode);
  void ClearScreen();
  void SetTextColour(float colour);
  void SetTextPosition(float row);
  void SetTextPosition(float row, float column);
  void PrintText(std::string_view cp437, LineEnd end = LineEnd::Yes);
  void PrintNumber(float value);
  void SetViewport(float x1, float y1, float x2, float y2);
  void SetViewport(float x1, float y1, float x2, float y2, float borderColour);
  void ResetViewport();
  void PlotPixel(float x, float y, float colour);
  void DrawLine(float x1, float y1, float x2, float y2, float colour);
  void FillBox(float x1, float y1, float x2, float y2, float colour);
  void CaptureImage(float x1, float y1, float x2, float y2, SpriteImage& image);
  void PutImage(float x, float y, const SpriteImage& image, PutAction action);

  // Keyboard, clock, random numbers and the end of the program.
  // The oldest key as its text, or the empty text; never waits.
  std::string ReadKey();
  void WaitForKeyPress();
  // Called once a pass by a loop that polls the keys and draws with no wait of its own: it
  // sleeps out the rest of a pass of fixed length, and not at all while a key is waiting.
  void PaceKeyLoop();
  float InputNumber(std::string_view cp437Prompt);
  // The clock as it reads now; never waits.
  float ReadClock();
  // Sleeps until the clock reads other than `reading`, then returns the new reading; returns
  // at once if it already does. Only a change counts, so midnight's drop to 0 counts too.
  float WaitForClockChange(float reading);
  float NextRandom();
  void SeedRandom(double value);
  [[noreturn]] void EndProgram();
  // The report of a run-time error by its number, then the end of the program after an error.
  [[noreturn]] void FatalError(int number);
  // Sleeps for a while with the window serviced; stands in for the busy pauses of old.
  void Delay(Micros duration);

 private:
  // The tests read the state back through a class of theirs (tests/support/test_facility.h);
  // the game and the hosts never need to.
  friend class TestFacility;

  // Plumbing shared by both halves (facility.cpp).
  Micros Now() { return host_.Elapsed(); }
  void Changed();            // a drawing operation touched the frame
  void TakeEventsAndShow();  // takes the host's events, gives it a changed frame
  void SleepUntil(Micros deadline);
  std::int64_t CurrentTick();
  void TakeEvent(const HostEvent& event);

  // Text output (text.cpp). These draw without telling the host; their callers call Changed().
  void PutCharacter(std::uint8_t code);
  void NewLine();
  void ScrollTextWindow();

  // Line input (input_number.cpp).
  class EntryView;  // the entry being typed, as the screen shows it
  std::string ReadLine();

  // The end after an error or an interrupted entry (fatal_error.cpp).
  [[noreturn]] void EndAfterError(int status);

  Host& host_;
  Pixels pixels_{};
  std::uint64_t frameVersion_ = 0;  // bumped by every change of pixels_
  std::uint64_t shownVersion_ = 0;  // what the host was last given
  Micros nextShow_{0};

  int textColour_ = 15;
  TextCursor cursor_;
  Viewport viewport_;
  bool viewportSet_ = false;  // a viewport may cover the whole screen and still be set

  KeyQueue keys_;
  std::uint64_t keyDowns_ = 0;  // every key that went down, for WaitForKeyPress
  int quitStatus_ = 0;          // status of an end the user asks for by closing the window

  std::uint32_t randomSeed_ = kStartSeed;
  Micros lastKeyLoopPass_ = Micros::min();  // when the last pass of a key loop went on
};

}  // namespace flonk
