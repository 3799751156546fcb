#include <gtest/gtest.h>

#include <string>

#include "economy/rules/PiggyBankTimerText.h"

namespace economy {
namespace {

TEST(PiggyBankTimerText, ShowsTheTwoLargestUnitsLeft) {
  const struct {
    double hours;
    std::string text;
  } cases[] = {
      {72.0, "Time remaining: 3d 0h"},
      {30.5, "Time remaining: 1d 6h"},
      {5.25, "Time remaining: 5h 15m"},
      {0.75, "Time remaining: 45m 0s"},
      {0.5 + 30.0 / 3600, "Time remaining: 30m 30s"},
      {42.0 / 3600, "Time remaining: 42s"},
      {0.1 / 3600, "Time remaining: 0s"},
      {0.0, "Expired!"},
      {-3.0, "Expired!"},
  };
  for (const auto& c : cases) EXPECT_EQ(PiggyBankTimerText(c.hours), c.text) << c.hours;
}

// Another language's patterns: each number lands on its own mark, wherever the pattern puts it.
TEST(PiggyBankTimerText, FillsTheNumbersIntoTheGivenWording) {
  const PiggyBankTimerWords words{"Время вышло!", "Осталось: {0} д {1} ч", "{1} мин после {0} ч",
                                  "{0}分{1}秒", "Осталось: {0} с"};
  const struct {
    double hours;
    std::string text;
  } cases[] = {
      {30.5, "Осталось: 1 д 6 ч"},     {5.25, "15 мин после 5 ч"}, {0.5 + 30.0 / 3600, "30分30秒"},
      {42.0 / 3600, "Осталось: 42 с"}, {0.0, "Время вышло!"},
  };
  for (const auto& c : cases) EXPECT_EQ(PiggyBankTimerText(c.hours, words), c.text) << c.hours;
}

}  // namespace
}  // namespace economy
