#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/LogCapture.h"
#include "progression/FlagData.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/GameSystem.h"

namespace progression {
namespace {

class Flags : public testing::ProgressionFixture {
 protected:
  static void SaveCountry(const std::string& code) {
    ASSERT_TRUE(shell::Prefs().SetString(shell::GameSystem::PlayerCountryKey, code).ok());
  }
  FlagData table{{"GB", "FR", "fr", "DE"}};
};

TEST_F(Flags, TheSavedCountryPicksItsFlagAndAnyOtherCodeTheFirst) {
  EXPECT_EQ(table.GetFlag(), "GB");  // nothing saved
  SaveCountry("FR");
  EXPECT_EQ(table.GetFlag(), "FR");
  SaveCountry("XX");
  EXPECT_EQ(table.GetFlag(), "GB");
  EXPECT_EQ(table.GetFlag("fr"), "fr");  // codes are compared exactly
  EXPECT_EQ(table.GetFlag("Fr"), "GB");
  EXPECT_EQ(table.GetFlag(""), "GB");
}

TEST_F(Flags, RandomFlagsComeFromTheWholeTable) {
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(table.GetRandomFlag());
  EXPECT_EQ(drawn, (std::set<std::string>{"GB", "FR", "fr", "DE"}));
}

TEST_F(Flags, AnEmptyTableAnswersNoFlag) {
  engine::LogCapture log;
  const FlagData empty;
  EXPECT_EQ(empty.GetFlag(), "");
  EXPECT_EQ(empty.GetFlag("FR"), "");
  EXPECT_EQ(empty.GetRandomFlag(), "");
  EXPECT_TRUE(log.Contains("no flag"));
  EXPECT_FALSE(FlagData::Defaults().Flags.empty());
}

}  // namespace
}  // namespace progression
