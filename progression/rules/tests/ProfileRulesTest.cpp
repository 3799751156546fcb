/*
 * Feeds tables of inputs to three static helpers: a win percentage from a level and a loss count,
 * a saved index held inside a table, and a cleaned-up player name. The cases share no state, and
 * each failure message carries its input, so a failing row can be found.
 */
#include "progression/rules/ProfileRules.h"

#include <gtest/gtest.h>

#include <string>

namespace progression {
namespace {

TEST(ProfileRules, TheWinShareIsTruncatedAndNeverBelowZero) {
  struct Case {
    int level;
    int lost;
    int percent;
  };
  // The share is (level - lost) * 100 / level, held to 0..100: 3 and 1 give 66.67, cut to 66.
  // Level 0 must not divide and yields 100.
  const Case cases[] = {
      {10, 3, 70}, {10, 0, 100}, {3, 1, 66},    {7, 7, 0}, {2, 5, 0},  // more losses than levels: 0, not -150
      {1, 0, 100}, {0, 0, 100},  {10, -5, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileRules::WinPercent(c.level, c.lost), c.percent) << c.level << "/" << c.lost;
}

TEST(ProfileRules, SavedIndexesStayInsideTheirTable) {
  struct Case {
    int saved;
    int size;
    int index;
  };
  // The lower bound is -1, not 0, and the upper is size - 1. An empty table has no valid index, so
  // 3 of 0 gives -1.
  const Case cases[] = {{-1, 12, -1}, {0, 12, 0},  {11, 12, 11}, {12, 12, 11},
                        {900, 6, 5},  {-7, 6, -1}, {3, 0, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(ProfileRules::ClampIndex(c.saved, c.size), c.index) << c.saved << " of " << c.size;
}

TEST(ProfileRules, ATypedNameLosesControlCharactersAndStopsAtSixteenLetters) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  // The limit counts characters, not bytes: three-byte characters also keep sixteen, which is 48
  // bytes. One literal is split because a hex escape would swallow the following b as another
  // digit.
  const Case cases[] = {
      {"Rook99", "Rook99"},
      {" Ann  Lee ", " Ann  Lee "},  // spaces are the player's own
      {"Ro\nok\t99\r", "Rook99"},
      {"a\x7f"
       "b\x1b[31m",
       "ab[31m"},
      {"x\xc2\x85y", "xy"},  // next line, a control of the upper half
      {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"},  // Cyrillic kept whole
      {"ok\xff\xfe!", "ok!"},                                                    // no UTF-8
      {"\xc0\xafz", "z"},                                                        // an overlong slash
      {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOP"},
      {"\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97"
       "\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe4"
       "\xb8\xad",
       "\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97"
       "\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97"},
      {"\n\t", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileRules::CleanName(c.typed), c.kept) << c.typed;
}

}  // namespace
}  // namespace progression
