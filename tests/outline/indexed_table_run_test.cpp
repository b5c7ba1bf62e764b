// Protects filling a stretch of an outline table at once: the run's bounds are checked before
// anything is written, and what is written through it counts for copies and comparisons.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

#include "outline/indexed_table.h"

namespace velmo {
namespace {

using Table = IndexedTable<-1, 29999>;

TEST(IndexedTableRun, CoversExactlyItsEntries) {
  Table table;
  const std::span<std::int32_t> run = table.run(-1, 28999);
  ASSERT_EQ(run.size(), 29001u);
  run.front() = 4;
  run.back() = -8;
  EXPECT_EQ(table[-1], 4);
  EXPECT_EQ(table[28999], -8);
  EXPECT_EQ(table[29000], 0);
  // The far entry written through the run travels with a copy and tells tables apart.
  const Table copy(table);
  EXPECT_EQ(copy[28999], -8);
  Table other;
  other[-1] = 4;
  EXPECT_FALSE(other == table);
  other[28999] = -8;
  EXPECT_TRUE(other == table);
}

TEST(IndexedTableRun, RefusesRunsOutsideTheTable) {
  Table table;
  EXPECT_THROW(table.run(-2, 5), std::out_of_range);
  EXPECT_THROW(table.run(0, 30000), std::out_of_range);
  EXPECT_THROW(table.run(6, 5), std::out_of_range);
  EXPECT_EQ(table.run(7, 7).size(), 1u);
}

}  // namespace
}  // namespace velmo
