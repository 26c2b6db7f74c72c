/*
 * Checks the parts of a game step separately: MoveMarker takes a key and moves the marker,
 * DrawPieces draws both pieces and waits for the next tick, and NewGame sets up the grid and the
 * start values. MoveMarker only erases the old cell and changes the position in the state; the
 * marker appears on its new cell when DrawPieces next runs. The movement tests count pixels over a
 * junk fill, while the drawing tests read the frame the host has on display.
 */
#include "game/step.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "game_fixture.h"
#include "screen/clock.h"

namespace flonk {
namespace {

using MarkerTest = GameTest;

struct BoundCase {
  const char* name;
  float x, y;
  BiosKey key;
  float wantX, wantY;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkerBoundTest : public GameTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(MarkerBoundTest, MovesOneCellWhereTheEdgeAllows) {
  const BoundCase& c = GetParam();
  // Junk everywhere means that the black counted below can only come from MoveMarker.
  FillWithJunk();
  PlaceMarker(c.x, c.y);
  Press(c.key);
  MoveMarker(machine.screen, state);
  EXPECT_EQ(state.MarkerX, c.wantX);
  EXPECT_EQ(state.MarkerY, c.wantY);
  const bool moved = c.wantX != c.x || c.wantY != c.y;
  // A move erases the old cell with a 9x9 black box; a blocked key draws nothing.
  EXPECT_EQ(CountColour(Screen(), 0), moved ? 81 : 0);
  // The count alone would accept 81 black pixels anywhere; this ties them to the old cell, columns
  // 299 to 307 for a marker that stood at 299.
  if (moved) {
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    EXPECT_TRUE(AllColour(Screen(), x, y, x + 8, y + 8, 0));
  }
}

// Marker positions run from 2 to 310 across and from 2 to 189 down, in steps of 11. Each edge is
// tried from the last cell, where the key is blocked, and from the cell before it, so a bound that
// is one cell off fails either way.
INSTANTIATE_TEST_SUITE_P(
    Edges, MarkerBoundTest,
    testing::Values(BoundCase{"RightAtLastColumn", 310, 2, Key::Right, 310, 2},
                    BoundCase{"RightIntoLastColumn", 299, 2, Key::Right, 310, 2},
                    BoundCase{"DownAtBottomRow", 2, 189, Key::Down, 2, 189},
                    BoundCase{"DownIntoBottomRow", 2, 178, Key::Down, 2, 189},
                    BoundCase{"LeftAtFirstColumn", 2, 2, Key::Left, 2, 2},
                    BoundCase{"LeftIntoFirstColumn", 13, 2, Key::Left, 2, 2},
                    BoundCase{"UpAtTopRow", 2, 2, Key::Up, 2, 2},
                    BoundCase{"UpIntoTopRow", 2, 13, Key::Up, 2, 2},
                    BoundCase{"DownInTheMiddle", 156, 101, Key::Down, 156, 112},
                    BoundCase{"RightInTheMiddle", 156, 101, Key::Right, 167, 101},
                    BoundCase{"UpInTheMiddle", 156, 101, Key::Up, 156, 90},
                    BoundCase{"LeftInTheMiddle", 156, 101, Key::Left, 145, 101}),
    CaseName<BoundCase>);

struct IgnoredKey {
  const char* name;
  BiosKey key;
};

void PrintTo(const IgnoredKey& c, std::ostream* os) {
  *os << c.name;
}

class IgnoredKeyTest : public GameTest, public testing::WithParamInterface<IgnoredKey> {};

// An ignored key must still leave the queue, or it would hold up the keys typed after it. KeyText
// shows that the key was read, and the full count of junk pixels that nothing was drawn.
TEST_P(IgnoredKeyTest, IsTakenAndDropped) {
  FillWithJunk();
  PlaceMarker(156, 101);
  Press(GetParam().key);
  MoveMarker(machine.screen, state);
  EXPECT_EQ(state.KeyText, GetParam().key.Text());
  EXPECT_TRUE(machine.screen.Keys().Empty());
  EXPECT_EQ(state.MarkerX, 156);
  EXPECT_EQ(state.MarkerY, 101);
  EXPECT_EQ(CountColour(Screen(), kJunkColour), kScreenWidth * kScreenHeight);
}

INSTANTIATE_TEST_SUITE_P(Keys, IgnoredKeyTest,
                         testing::Values(IgnoredKey{"Esc", Key::Esc},
                                         IgnoredKey{"Enter", Key::Enter},
                                         IgnoredKey{"Letter", Key::Character('a')},
                                         IgnoredKey{"Digit", Key::Character('5')},
                                         // The letter whose code is the down arrow's scan code.
                                         IgnoredKey{"LetterP", Key::Character('P')},
                                         IgnoredKey{"F1", Key::F(1)}, IgnoredKey{"Home", Key::Home},
                                         IgnoredKey{"PageDown", Key::PageDown},
                                         IgnoredKey{"Insert", Key::Insert}),
                         CaseName<IgnoredKey>);

TEST_F(MarkerTest, TakesOneKeyPerStepInTypedOrder) {
  PlaceMarker(2, 2);
  for (const BiosKey key : {Key::Right, Key::Down, Key::Down, Key::Left}) Press(key);
  struct Expected {
    float x, y;
  };
  // Four keys but five steps: the last step finds the queue empty, so the marker stays at 2, 24
  // and KeyText becomes empty. The first element has to name its type, because the loop deduces
  // the type of the list from it.
  for (const Expected want : {Expected{13, 2}, {13, 13}, {13, 24}, {2, 24}, {2, 24}}) {
    MoveMarker(machine.screen, state);
    EXPECT_EQ(state.MarkerX, want.x);
    EXPECT_EQ(state.MarkerY, want.y);
  }
  EXPECT_EQ(state.KeyText, "");
}

class DrawPiecesTest : public GameTest {
 protected:
  // Taken from the host and not from the drawing screen, so a piece that is drawn but never put on
  // display fails the test.
  const Pixels& Shown() const { return machine.host.Shown(); }
  // Looks at 8x8 pixels, one less each way than the 9x9 box a move erases: for x = 13, columns 13
  // to 20.
  testing::AssertionResult CellIs(float x, float y, int colour) const {
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    return AllColour(Shown(), left, top, left + 7, top + 7, colour);
  }
};

TEST_F(DrawPiecesTest, PiecesThatStandStillBlink) {
  PlaceMarker(2, 2);
  PlaceCircle(211, 189);
  // Drawing a piece again on the same cell removes it, so odd calls show it and even calls leave
  // the cell black.
  for (const bool shown : {true, false, true}) {
    DrawPieces(machine.screen, state, pictures);
    EXPECT_TRUE(CellIs(2, 2, shown ? kMarkerColour : 0));
    EXPECT_TRUE(CellIs(211, 189, shown ? kCircleColour : 0));
  }
}

TEST_F(DrawPiecesTest, AMovedMarkerIsShownOnItsNewCellAtTheNextStep) {
  PlaceMarker(2, 2);
  PlaceCircle(211, 189);
  DrawPieces(machine.screen, state, pictures);
  Press(Key::Right);
  // The erase has to come between the two draws. The next DrawPieces draws only at the new
  // position, so nothing else would clear the marker left at 2, 2.
  MoveMarker(machine.screen, state);
  DrawPieces(machine.screen, state, pictures);
  EXPECT_TRUE(CellIs(2, 2, 0));
  EXPECT_TRUE(CellIs(13, 2, kMarkerColour));
  // The marker has not moved since the last draw, so this one blinks it off.
  DrawPieces(machine.screen, state, pictures);
  EXPECT_TRUE(CellIs(13, 2, 0));
}

TEST_F(DrawPiecesTest, WaitsForTheNextTickAfterDrawing) {
  for (std::int64_t step = 1; step <= 3; ++step) {
    DrawPieces(machine.screen, state, pictures);
    EXPECT_EQ(machine.host.TicksElapsed(), step);
    // StepClock keeps the reading from before the wait, so a different reading now means that the
    // wait lasted until the clock changed.
    EXPECT_NE(machine.screen.ReadClock(), state.StepClock);
  }
}

TEST(DrawPiecesMidnightTest, TheDropToZeroEndsTheWait) {
  // The start time is given when the machine is built, so this test makes its own, starting in the
  // last tick of the day.
  Machine machine(StartOfTick(kTicksPerDay - 1));
  GameState state;
  Pictures pictures;
  pictures.PieceImages[0] = pictures.PieceImages[1] = SolidSquare(kMarkerColour);
  state.MarkerX = state.MarkerY = state.CircleX = 2;
  state.CircleY = 13;
  DrawPieces(machine.screen, state, pictures);
  // The reading before the wait is in the day's last second and the one after it is 0. A wait for
  // a larger reading, not just a different one, would miss this change.
  EXPECT_GT(state.StepClock, 86399);
  EXPECT_EQ(machine.screen.ReadClock(), 0);
}

TEST_F(GameTest, NewGameDrawsTheGridAndResetsOnlyTheStartValues) {
  FillWithJunk();
  // The six values that NewGame resets start out different from their start values, so a reset
  // left out shows up.
  state = {.MarkerX = 101,
           .MarkerY = 57,
           .CircleX = 13,
           .CircleY = 2,
           .Seconds = 12,
           .StepCount = 3,
           .Slowness = 4,
           .StepClock = 0,
           .LastSecond = 36010,
           .ThisSecond = 36010,
           .KeyText = "a",
           .Direction = 2,
           .WinColour = 41,
           .PauseCount = 20000};
  // Copied before the call, so the fields not overwritten below must come through NewGame
  // unchanged.
  GameState want = state;
  want.MarkerX = 2;
  want.MarkerY = 2;
  want.CircleX = 211;
  want.CircleY = 189;
  want.Seconds = 0;
  want.StepCount = 0;
  NewGame(machine.screen, state);
  EXPECT_EQ(state.MarkerX, want.MarkerX);
  EXPECT_EQ(state.MarkerY, want.MarkerY);
  EXPECT_EQ(state.CircleX, want.CircleX);
  EXPECT_EQ(state.CircleY, want.CircleY);
  EXPECT_EQ(state.Seconds, want.Seconds);
  EXPECT_EQ(state.StepCount, want.StepCount);
  EXPECT_EQ(state.Slowness, want.Slowness);
  EXPECT_EQ(state.LastSecond, want.LastSecond);
  EXPECT_EQ(state.ThisSecond, want.ThisSecond);
  EXPECT_EQ(state.KeyText, want.KeyText);
  EXPECT_EQ(state.Direction, want.Direction);
  EXPECT_EQ(state.StepClock, want.StepClock);
  EXPECT_EQ(state.WinColour, want.WinColour);
  EXPECT_EQ(state.PauseCount, want.PauseCount);
  // The grid is drawn before the pieces appear, on a cleared screen.
  EXPECT_EQ(CountColour(Screen(), kJunkColour), 0);
  EXPECT_EQ(PixelAt(Screen(), 319, 0), 10);
  // The inside of the first cell, between the lines at 0 and 11; the marker's start position lies
  // in it, so black here means that the marker is not drawn yet.
  EXPECT_TRUE(AllColour(Screen(), 1, 1, 10, 10, 0));
  // One tick for each grid line: 30 vertical and 19 horizontal.
  EXPECT_EQ(machine.host.TicksElapsed(), 49);
}

}  // namespace
}  // namespace flonk
