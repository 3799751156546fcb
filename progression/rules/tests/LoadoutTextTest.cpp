/*
 * Checks the two saved text forms of a fifteen-slot loadout: an unbroken run of digits for Puzzle
 * and a comma-separated list for Merge. Text goes through a reader that returns either a loadout
 * or an error, and Write produces the form that Read accepts for the same mode. The last test
 * splits a loadout into its containers.
 */
#include <gtest/gtest.h>

#include "progression/rules/LoadoutText.h"

namespace progression {
namespace {

TEST(LoadoutText, ReadsBothSavedForms) {
  const auto digits = LoadoutText::ReadChessPos("012345012345012");
  ASSERT_TRUE(digits.ok()) << digits.error().message;
  EXPECT_EQ(digits.value(), (Loadout{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}));

  const auto values = LoadoutText::ReadNewChessPos("0,1,2,3,4,5,6,7,8,9,10,11,12,0,0");
  ASSERT_TRUE(values.ok()) << values.error().message;
  EXPECT_EQ(values.value(), (Loadout{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0}));
}

TEST(LoadoutText, TheDefaultsAreFifteenPawnsAndFifteenEmptySlots) {
  // Both defaults read back as all zeros, but a zero means a pawn in the digit form and an empty
  // slot in the value form.
  EXPECT_EQ(LoadoutText::Read(LoadoutMode::Puzzle, LoadoutText::Default(LoadoutMode::Puzzle)).value(),
            Loadout{});
  EXPECT_EQ(LoadoutText::Read(LoadoutMode::Merge, LoadoutText::Default(LoadoutMode::Merge)).value(),
            Loadout{});
  EXPECT_STREQ(LoadoutText::Key(LoadoutMode::Puzzle), "ChessPos");
  EXPECT_STREQ(LoadoutText::Key(LoadoutMode::Merge), "NewChessPos");
}

TEST(LoadoutText, WritesWhatItReads) {
  const Loadout digits{5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  EXPECT_EQ(LoadoutText::Write(LoadoutMode::Puzzle, digits), "543210000011111");
  const Loadout values{12, 11, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(LoadoutText::Write(LoadoutMode::Merge, values), "12,11,0,3,4,0,0,0,0,0,0,0,0,0,1");
  EXPECT_EQ(LoadoutText::Read(LoadoutMode::Merge, LoadoutText::Write(LoadoutMode::Merge, values)).value(),
            values);
}

// A text that must be refused in the given mode, with the detail its error has to mention.
struct BadText {
  LoadoutMode mode;
  const char* text;
  const char* why;  // a word the error must carry
};

TEST(LoadoutText, RefusesEveryOtherForm) {
  // The digit form checks length before content: the 14-character text with a 6 in it reports its
  // length. Eight zeros with seven commas make exactly 15 characters, so that text gets as far as
  // the comma in slot 1. In the list form a trailing comma opens a sixteenth entry, and an empty
  // text fails on slot 0 as an empty entry.
  const BadText cases[] = {
      {LoadoutMode::Puzzle, "", "0 characters"},
      {LoadoutMode::Puzzle, "00000000000000", "14 characters"},
      {LoadoutMode::Puzzle, "0000000000000000", "16 characters"},
      {LoadoutMode::Puzzle, "00000006000000", "14 characters"},
      {LoadoutMode::Puzzle, "000000060000000", "'6'"},
      {LoadoutMode::Puzzle, "0000000x0000000", "'x'"},
      {LoadoutMode::Puzzle, "0,0,0,0,0,0,0,0", "slot 1 holds ','"},
      {LoadoutMode::Merge, "", "slot 0"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,0,0,0,0,0,0,0", "14 entries"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "more than 15"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,13,0,0,0,0,0,0,0", "'13'"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,-1,0,0,0,0,0,0,0", "'-1'"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,,0,0,0,0,0,0,0", "slot 7"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,3x,0,0,0,0,0,0,0", "'3x'"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0, 3,0,0,0,0,0,0,0", "' 3'"},
      {LoadoutMode::Merge, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "more than 15"},
      {LoadoutMode::Merge, "000000000000000", "1 entries"},
  };
  for (const BadText& bad : cases) {
    const auto read = LoadoutText::Read(bad.mode, bad.text);
    // The error is read only after a failed result is certain, so this has to stop the test.
    ASSERT_FALSE(read.ok()) << bad.text;
    // The message must also name the saved key, so a reader of the error can tell which of the two
    // entries is damaged.
    EXPECT_NE(read.error().message.find(LoadoutText::Key(bad.mode)), std::string::npos)
        << read.error().message;
    EXPECT_NE(read.error().message.find(bad.why), std::string::npos)
        << bad.text << ": " << read.error().message;
  }
}

TEST(Loadout, EachContainerOfASeatTakesFiveSlotsInOrder) {
  const Loadout loadout{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 1, 1, 0, 0, 5};
  // Container c starts at slot 5 * c, so container 1 covers slots 5 to 9.
  EXPECT_EQ(ContainerOf(loadout, 0), (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ContainerOf(loadout, 1), (std::array<int, 5>{5, 4, 3, 2, 1}));
  EXPECT_EQ(ContainerOf(loadout, 2), (std::array<int, 5>{1, 1, 0, 0, 5}));
}

}  // namespace
}  // namespace progression
