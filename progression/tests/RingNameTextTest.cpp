// The ring-name popup in every language of the sheet: English as the ring levels' table
// words it, every other language with its own metal and gem names and nothing left blank.

#include <gtest/gtest.h>

#include <string>

#include "progression/hand/RingNameText.h"
#include "progression/rules/RingLevels.h"
#include "shell/localisation/Localization.h"

namespace progression {
namespace {

bool HasLatinLetter(const std::string& text) {
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

class RingNameTextTest : public ::testing::Test {
 protected:
  void SetUp() override { shell::Localization::Reset(); }
  void TearDown() override { shell::Localization::Reset(); }
};

TEST_F(RingNameTextTest, EveryRingHasItsMetalAndGemNamedInEveryLanguage) {
  for (const std::string& code : shell::Localization::LanguageCodes()) {
    shell::Localization::SetLanguage(code);
    for (int metal = 0; metal <= RingLevels::MaxMetal; ++metal) {
      for (int gem = 0; gem <= RingLevels::MaxGem; ++gem) {
        const Ring ring{metal, gem};
        const std::string name = RingNameText(ring);
        const std::string metalName =
            shell::Localization::GetTranslation("Ring.metal." + std::to_string(metal));
        const std::string gemName = shell::Localization::GetTranslation("Ring.gem." + std::to_string(gem));
        SCOPED_TRACE(code + " " + std::to_string(metal) + "/" + std::to_string(gem) + ": " + name);
        ASSERT_FALSE(metalName.empty());
        ASSERT_FALSE(gemName.empty());
        EXPECT_NE(name.find(metalName), std::string::npos);
        EXPECT_NE(name.find(gemName), std::string::npos);
        EXPECT_EQ(name.find('{'), std::string::npos) << "a mark of the pattern left unfilled";
        if (code == "EN") {
          EXPECT_EQ(name, RingLevels::RingName(ring));
        }
        if (code == "RU") {
          EXPECT_FALSE(HasLatinLetter(name));
        }
      }
    }
  }
}

// Levels past the tables read as empty names, as the rules' English does, never as a key.
TEST_F(RingNameTextTest, ALevelPastTheTablesHasAnEmptyName) {
  shell::Localization::SetLanguage("EN");
  EXPECT_EQ(RingNameText({RingLevels::MaxMetal + 1, 0}), RingLevels::RingName({RingLevels::MaxMetal + 1, 0}));
  EXPECT_EQ(RingNameText({0, -1}), RingLevels::RingName({0, -1}));
}

}  // namespace
}  // namespace progression
