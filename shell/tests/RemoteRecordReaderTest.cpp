/*
 * Checks how RemoteRecordReader fills one typed field: a value that fits replaces the default, and
 * anything else leaves the default in place.
 */
#include "shell/sdk/RemoteRecordReader.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace shell {
namespace {

TEST(RemoteRecordReader, NumbersOutsideTheFieldsRangeKeepTheDefault) {
  struct Case {
    const char* json;
    int expected;
    bool warned;
  };
  // A number outside int must not be cut down to 32 bits, and 3.5 must not be truncated to 3. Null
  // counts as absent, so it keeps the default without a warning.
  const Case cases[] = {
      {R"({"Count": 12})", 12, false},
      {R"({"Count": -2147483648})", std::numeric_limits<int>::min(), false},
      {R"({"Count": 2147483647})", std::numeric_limits<int>::max(), false},
      {R"({"Count": 18446744073709551615})", 7, true},  // not -1
      {R"({"Count": 4294967295})", 7, true},
      {R"({"Count": -2147483649})", 7, true},
      {R"({"Count": 3.5})", 7, true},
      {R"({"Count": "3"})", 7, true},
      {R"({"Count": null})", 7, false},
      {R"({})", 7, false},
  };
  for (const Case& c : cases) {
    // New for each row, so a warning from an earlier row cannot satisfy a later one.
    engine::LogCapture log;
    int value = 7;
    RemoteRecordReader(nlohmann::json::parse(c.json), "Record").Field("Count", value);
    EXPECT_EQ(value, c.expected) << c.json;
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Record.Count has the wrong type"), c.warned) << c.json;
  }
  float ratio = 0.5f;
  // 1e300 fits a double but lies far above the float maximum of about 3.4e38.
  RemoteRecordReader(nlohmann::json::parse(R"({"Ratio": 1e300})"), "Record").Field("Ratio", ratio);
  EXPECT_EQ(ratio, 0.5f) << "beyond a float";
}

}  // namespace
}  // namespace shell
