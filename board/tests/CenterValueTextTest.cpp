/*
 * Checks the text CenterValueText builds from an operation, a value and an optional caption, above
 * all that the decimal separator follows the process's current culture. Each row sets its own
 * culture just before the call, so the rows do not depend on their order.
 */
#include "board/CenterValueText.h"

#include "engine/text/Culture.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using enum OperationType;

// The culture is the process's: each case sets it and puts it back.
class CenterValueTextTest : public ::testing::Test {
 protected:
  ~CenterValueTextTest() override { engine::Culture::SetCurrent(before); }
  // Read while the fixture is built, before a test body can change the culture, so the destructor
  // has the right one to restore.
  const engine::Culture before = engine::Culture::Current();
};

TEST_F(CenterValueTextTest, NumbersAreWrittenInTheCurrentCulture) {
  struct Case {
    const char* culture;
    OperationType type;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"fr-FR", Multiply, 1.5f, "x1,5"}, {"de-DE", Multiply, 1.1f, "x1,1"}, {"en-US", Multiply, 1.5f, "x1.5"},
      {"fr-FR", Add, 250.0f, "+250"},    {"fr-FR", Steal, 30.0f, "-30%"},   {"fr-FR", Divide, 3.0f, "÷3"},
  };
  for (const Case& c : cases) {
    engine::Culture::SetCurrent(engine::Culture::Get(c.culture));
    EXPECT_EQ(CenterValueText(c.type, c.value), c.text) << c.culture;
  }
  engine::Culture::SetCurrent(engine::Culture::Get("fr-FR"));
  // With a caption, the number is left out: the caption follows the plus sign on a new line.
  EXPECT_EQ(CenterValueText(AdditionalMove, 1.0f, "Coup"), "+\nCoup");
}

}  // namespace
}  // namespace board
