#include "pictures/picture_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace flonk {
namespace {

TEST(PictureTablesTest, LinesRunFrom2014To2062WithoutGaps) {
  const auto lines = PictureTables();
  ASSERT_EQ(lines.size(), 49u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].number, 2014 + i);
}

TEST(PictureTablesTest, EveryLineHoldsTheItemsOfItsTable) {
  const struct {
    int first, last;
    long items;
  } tables[] = {
      {2014, 2029, 8},   // marker and circle, a pixel column a line
      {2030, 2057, 10},  // creature frames, a pixel row a line
      {2058, 2058, 10}, {2059, 2059, 2}, {2060, 2060, 6}, {2061, 2061, 2}, {2062, 2062, 10},
  };
  for (const auto& table : tables) {
    for (const TableLine& line : PictureTables()) {
      if (line.number < table.first || line.number > table.last) continue;
      // No item of the tables holds a comma.
      EXPECT_EQ(std::count(line.text.begin(), line.text.end(), ',') + 1, table.items)
          << "line " << line.number;
    }
  }
}

}  // namespace
}  // namespace flonk
