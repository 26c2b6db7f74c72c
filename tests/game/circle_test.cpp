/*
 * Checks when MoveCircle gives the circle a turn and what a turn does to the state and the screen.
 * The timing tests call it step after step and watch the random seed or StepCount; the edge tests
 * force a turn on each call and compare the position with the direction drawn. Tests that look at
 * pixels fill the screen with junk first, so that the black they find comes from the call.
 */
#include "game/circle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "game_fixture.h"

namespace flonk {

namespace {

struct CadenceCase {
  const char* name;
  float slowness;
  std::vector<int> turns;  // the steps of the first 12, counted from 1, that draw a direction
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CadenceCase; without it a failure prints the bytes of the struct.
void PrintTo(const CadenceCase& c, std::ostream* os) {
  *os << c.name;
}

class CadenceTest : public GameTest, public testing::WithParamInterface<CadenceCase> {};

TEST_P(CadenceTest, TheCircleHasItsTurnEverySlownessSteps) {
  state.Slowness = GetParam().slowness;
  state.StepCount = 0;
  PlaceCircle(156, 101);
  std::vector<int> turns;
  for (int step = 1; step <= 12; ++step) {
    // A turn is told by the seed moving on, not by the circle moving: a turn lost at an edge draws
    // a direction too.
    const std::uint32_t seed = machine.screen.RandomSeed();
    MoveCircle(machine.screen, state);
    if (machine.screen.RandomSeed() != seed) turns.push_back(step);
  }
  EXPECT_EQ(turns, GetParam().turns);
}

// With Slowness 3 the count reaches 3 after three steps, step 4 turns and leaves it at 1, and so
// the next turns are steps 7 and 10.
INSTANTIATE_TEST_SUITE_P(
    Levels, CadenceTest,
    testing::Values(CadenceCase{"Zero", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                    CadenceCase{"One", 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                    CadenceCase{"Three", 3, {4, 7, 10}}, CadenceCase{"Nine", 9, {10}},
                    CadenceCase{"WithAFraction", 2.5, {}}),
    CaseName<CadenceCase>);

TEST_F(GameTest, ALevelWithAFractionLeavesTheCircleOnItsStartCell) {
  state.Slowness = 2.5;
  PlaceCircle(211, 189);
  for (int step = 1; step <= 100; ++step) MoveCircle(machine.screen, state);
  EXPECT_EQ(state.CircleX, 211);
  EXPECT_EQ(state.CircleY, 189);
  // The count goes from 2 to 3 without ever equalling 2.5, so no turn restarts it.
  EXPECT_EQ(state.StepCount, 100);
}

TEST_F(GameTest, LevelZeroKeepsTheCountAtZero) {
  state.Slowness = 0;
  for (int step = 1; step <= 3; ++step) {
    MoveCircle(machine.screen, state);
    EXPECT_EQ(state.StepCount, 0);
  }
}

// Where each direction, 0 down, 1 right, 2 up and 3 left, takes the circle from a cell.
struct Cell {
  float x;
  std::int16_t y;
};
// A cell is 11 pixels from the next: from 156, 101 direction 3 gives 145, 101. The direction
// indexes the tables, so the caller asserts 0 to 3 first.
Cell After(Cell from, int direction) {
  constexpr int kDx[] = {0, 11, 0, -11}, kDy[] = {11, 0, -11, 0};
  return {from.x + static_cast<float>(kDx[direction]),
          static_cast<std::int16_t>(from.y + kDy[direction])};
}

struct EdgeCase {
  const char* name;
  Cell cell;
  int blocked;  // the direction the edge forbids
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class CircleEdgeTest : public GameTest, public testing::WithParamInterface<EdgeCase> {};

// Turn after turn from the same cell, until every direction has been drawn: the blocked one
// loses the turn, with nothing drawn; the others move one cell, erasing the old one. Either
// way the turn counts and the step count starts again.
TEST_P(CircleEdgeTest, ABlockedDirectionLosesTheTurn) {
  const EdgeCase& c = GetParam();
  state.Slowness = 2;
  std::set<int> drawn;
  for (int turn = 0; turn < 100 && drawn.size() < 4; ++turn) {
    FillWithJunk();
    PlaceCircle(c.cell.x, c.cell.y);
    // Equal to Slowness, which makes this very call a turn.
    state.StepCount = 2;
    MoveCircle(machine.screen, state);
    const int direction = static_cast<int>(state.Direction);
    ASSERT_EQ(state.Direction, static_cast<float>(direction));
    ASSERT_GE(direction, 0);
    ASSERT_LE(direction, 3);
    drawn.insert(direction);
    const bool blocked = direction == c.blocked;
    const Cell want = blocked ? c.cell : After(c.cell, direction);
    EXPECT_EQ(state.CircleX, want.x) << "direction " << direction;
    EXPECT_EQ(state.CircleY, want.y) << "direction " << direction;
    EXPECT_EQ(CountColour(Screen(), 0), blocked ? 0 : 81) << "direction " << direction;
    EXPECT_EQ(state.StepCount, 1);
  }
  // With fewer than four drawn, the blocked direction might never have come up.
  EXPECT_EQ(drawn.size(), 4u);
}

// Each cell touches one edge only, so the other three directions stay free.
INSTANTIATE_TEST_SUITE_P(Cells, CircleEdgeTest,
                         testing::Values(EdgeCase{"StartCellCannotGoDown", {211, 189}, 0},
                                         EdgeCase{"LastColumnCannotGoRight", {310, 101}, 1},
                                         EdgeCase{"TopRowCannotGoUp", {156, 2}, 2},
                                         EdgeCase{"FirstColumnCannotGoLeft", {2, 101}, 3}),
                         CaseName<EdgeCase>);

TEST_F(GameTest, TheErasedCellIsTheNineByNineSquareAtTheCircle) {
  state.Slowness = 0;
  FillWithJunk();
  PlaceCircle(156, 101);
  MoveCircle(machine.screen, state);
  EXPECT_TRUE(AllColour(Screen(), 156, 101, 164, 109, 0));
}

}  // namespace
}  // namespace flonk
