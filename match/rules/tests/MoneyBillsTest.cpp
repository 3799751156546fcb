/*
 * Checks how an amount of money is broken into a pile of notes and how note levels map to
 * denominations and material bands. CalcBillsValues fills a vector with indices into kBills, and
 * the tests turn these back into amounts to count or sum them. Small values must add up exactly,
 * while huge ones are held to a cap on the number of notes.
 */
#include "match/rules/MoneyBills.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace match::rules {
namespace {

// Count of notes by amount.
std::map<std::int64_t, int> Notes(std::int64_t value) {
  std::vector<int> levels;
  CalcBillsValues(value, levels);
  std::map<std::int64_t, int> notes;
  // Denominations that are not used get no entry, so a value without notes yields an empty map.
  for (int level : levels) ++notes[kBills[static_cast<std::size_t>(level)]];
  return notes;
}

TEST(MoneyBills, NotesOfAValue) {
  using Notes_ = std::map<std::int64_t, int>;
  EXPECT_EQ(Notes(7), (Notes_{{1, 7}}));
  EXPECT_EQ(Notes(11), (Notes_{{1, 9}, {2, 1}}));
  EXPECT_EQ(Notes(100), (Notes_{{1, 10}, {2, 10}, {5, 10}, {10, 2}}));
  EXPECT_EQ(Notes(250), (Notes_{{1, 10}, {2, 10}, {5, 10}, {10, 9}, {20, 4}}));
  EXPECT_EQ(Notes(1000), (Notes_{{1, 10}, {2, 10}, {5, 10}, {10, 8}, {20, 12}, {50, 10}, {100, 1}}));
  EXPECT_TRUE(Notes(0).empty());
  EXPECT_TRUE(Notes(-5).empty());
}

TEST(MoneyBills, NotesAddUpExactlyAndNeverShrinkAsTheValueGrows) {
  // The vector is reused for each value, so the sum matches only if CalcBillsValues drops the
  // previous contents.
  std::vector<int> levels;
  std::size_t previous = 0;
  for (std::int64_t value = 1; value <= 200000; ++value) {
    CalcBillsValues(value, levels);
    std::int64_t sum = 0;
    for (int level : levels) sum += kBills[static_cast<std::size_t>(level)];
    ASSERT_EQ(sum, value);
    ASSERT_GE(levels.size(), previous) << value;
    previous = levels.size();
  }
}

TEST(MoneyBills, APileHoldsAtMost220NotesAndNeverMoreThanTheValue) {
  std::vector<int> levels;
  for (const std::int64_t value :
       {std::int64_t{123'456'789}, std::int64_t{99'999'999'999}, std::numeric_limits<std::int64_t>::max()}) {
    CalcBillsValues(value, levels);
    EXPECT_LE(levels.size(), static_cast<std::size_t>(kMaxBills));
    std::int64_t sum = 0;
    for (int level : levels) sum += kBills[static_cast<std::size_t>(level)];
    // Once the cap is reached the pile may fall short of the value, so equality is not required
    // here.
    EXPECT_LE(sum, value);
  }
  CalcBillsValues(std::numeric_limits<std::int64_t>::max(), levels);
  EXPECT_EQ(levels.size(), 220u);
}

TEST(MoneyBills, LevelsAndMaterialBands) {
  EXPECT_EQ(GetValueToLevel(1), 0);
  EXPECT_EQ(GetValueToLevel(500), 7);
  EXPECT_EQ(GetValueToLevel(5'000'000'000), 21);
  // The result is the same 0 that denomination 1 gives, so a caller cannot tell the two apart.
  EXPECT_EQ(GetValueToLevel(200), 0);  // not a denomination
  // Levels 2 and 3 share band 1. From 3 on the band is the level less 2, until it stops at 10.
  const std::pair<int, int> bands[] = {{-1, 0}, {0, 0},  {1, 0},   {2, 1},   {3, 1},
                                       {4, 2},  {11, 9}, {12, 10}, {21, 10}, {30, 10}};
  for (const auto& [level, band] : bands) EXPECT_EQ(GetFLevel(level), band) << level;
  EXPECT_EQ(StackSetValue(0), 1);
  EXPECT_EQ(StackSetValue(-7), 1);
  EXPECT_EQ(StackSetValue(1), 1);
  EXPECT_EQ(StackSetValue(2), 2);
}

}  // namespace
}  // namespace match::rules
