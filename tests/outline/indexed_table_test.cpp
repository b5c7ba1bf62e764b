// Protects the outline tables' storage: zero until written, checked indexes, and copies and
// comparisons that stay whole although they only walk as far as anything was written.
#include "outline/indexed_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmo {
namespace {

using Table = IndexedTable<-1, 29999>;

TEST(IndexedTable, StartsZeroAndChecksItsIndexes) {
  Table table;
  EXPECT_EQ(table[-1], 0);
  EXPECT_EQ(table[29999], 0);
  EXPECT_THROW(table[-2], std::out_of_range);
  EXPECT_THROW(table[30000], std::out_of_range);
  const Table& view = table;
  EXPECT_THROW(static_cast<void>(view[30000]), std::out_of_range);
}

TEST(IndexedTable, CopiesAndAssignmentsCarryEveryEntry) {
  // A long table assigned over by a short one must lose its far entries; a short one
  // assigned over by a long one must gain them; copies equal their originals.
  Table longer;
  longer[5] = 7;
  longer[29000] = -3;
  Table shorter;
  shorter[2] = 9;

  Table copy(longer);
  EXPECT_EQ(copy[29000], -3);
  EXPECT_EQ(copy, longer);

  copy = shorter;
  EXPECT_EQ(copy[29000], 0);
  EXPECT_EQ(copy[5], 0);
  EXPECT_EQ(copy[2], 9);
  EXPECT_EQ(copy, shorter);

  copy = longer;
  EXPECT_EQ(copy[29000], -3);
  EXPECT_EQ(copy[2], 0);
  EXPECT_EQ(copy, longer);
  const Table& same = copy;
  copy = same;  // onto itself
  EXPECT_EQ(copy, longer);
}

TEST(IndexedTable, EqualityLooksAtTheFarEntriesOfEither) {
  Table a;
  Table b;
  EXPECT_EQ(a, b);
  b[29999] = 1;
  EXPECT_NE(a, b);
  EXPECT_NE(b, a);
  b[29999] = 0;  // written back to zero: equal again
  EXPECT_EQ(a, b);
  a[-1] = 4;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace velmo
