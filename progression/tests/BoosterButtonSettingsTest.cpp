/*
 * Checks how the booster bar's JSON settings are loaded, parsed and refused. Load reads the
 * shipped file and gives the settings directly, while Parse takes text and returns a result that
 * holds either a value or an error. Error messages start with the file name and then give the path
 * of the offending field, so a bad entry can be found from the message alone.
 */
#include <gtest/gtest.h>

#include "progression/boosters/BoosterButtonSettings.h"

namespace progression {
namespace {

TEST(BoosterButtonSettings, TheShippedFileHoldsTheFourBoosters) {
  const auto settings = BoosterButtonSettings::Load();
  ASSERT_EQ(settings.buttons.size(), 4u);
  // The order of the list matters here: Hint is expected at index 1 and Hammer at index 3, which
  // is also the order a row is built in.
  EXPECT_EQ(settings.buttons[1].type, shell::BoosterType::Hint);
  EXPECT_EQ(settings.buttons[1].unlockLevel, 6);
  EXPECT_EQ(settings.buttons[3].type, shell::BoosterType::Hammer);
  EXPECT_EQ(settings.buttons[3].price, 5);
  EXPECT_EQ(settings.buttons[3].item, shell::ItemNameType::BoosterBlock);
}

TEST(BoosterButtonSettings, ReadsEveryField) {
  // The first entry leaves out price and item and still parses, so both are optional. The second
  // shows that a price of 0 is accepted and kept.
  const auto settings = BoosterButtonSettings::Parse(
      R"({"buttons": [{"type": "Shuffle", "unlockLevel": 2}, {"type": "Hammer", "unlockLevel": 7, "price": 0, "item": "Coin"}]})");
  ASSERT_TRUE(settings.ok()) << settings.error().message;
  ASSERT_EQ(settings.value().buttons.size(), 2u);
  EXPECT_EQ(settings.value().buttons[0].unlockLevel, 2);
  EXPECT_EQ(settings.value().buttons[1].price, 0);
  EXPECT_EQ(settings.value().buttons[1].item, shell::ItemNameType::Coin);
}

TEST(BoosterButtonSettings, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each row breaks one rule. An unlock level must be a whole number of at least 1, a price may
  // not be negative, unknown names and fields are refused, and a type may appear once; a repeated
  // type is blamed on the second entry, buttons[1].
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {"[]", "boosters.json: expected an object"},
      {R"({"buttons": 3})", "buttons: must be a list"},
      {R"({"buttons": [4]})", "buttons[0]: expected an object"},
      {R"({"buttons": [], "extra": 1})", "extra: unknown field"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 6, "cost": 2}]})", "buttons[0].cost: unknown field"},
      {R"({"buttons": [{"unlockLevel": 2}]})", "buttons[0].type"},
      {R"({"buttons": [{"type": "Rocket", "unlockLevel": 2}]})", "buttons[0].type"},
      {R"({"buttons": [{"type": "Hint"}]})", "buttons[0].unlockLevel"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 0}]})", "buttons[0].unlockLevel"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 2.5}]})", "buttons[0].unlockLevel"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": "6"}]})", "buttons[0].unlockLevel"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 6, "price": -1}]})", "buttons[0].price"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 6, "item": "Gem"}]})", "buttons[0].item"},
      {R"({"buttons": [{"type": "Hint", "unlockLevel": 6}, {"type": "Hint", "unlockLevel": 8}]})",
       "buttons[1].type"},
  };
  for (const Case& c : cases) {
    const auto settings = BoosterButtonSettings::Parse(c.json);
    // Stops at the first text that parses, because the lines below read error(), which has meaning
    // just for a failed result.
    ASSERT_FALSE(settings.ok()) << c.json;
    // rfind with position 0 can match just at the start, so a result of 0 means that the message
    // begins with the file name.
    EXPECT_EQ(settings.error().message.rfind("boosters.json: ", 0), 0u) << settings.error().message;
    EXPECT_NE(settings.error().message.find(c.field), std::string::npos) << settings.error().message;
  }
}

}  // namespace
}  // namespace progression
