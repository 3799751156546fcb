#include "advertising/OrvSignalsJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace advertising {
namespace {

// Expected texts worked out by hand from the writer's rules: shortest digits
// that read back, one decimal on a whole value, an exponent (sign and at
// least two digits) below 1E-04 or past max(15, digits) places before the point.
TEST(SignalsNumbers, DoublesTakeTheNetworksShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {1.0, "1.0"},
      {100.0, "100.0"},
      {-2.0, "-2.0"},
      {1.5, "1.5"},
      {0.0012, "0.0012"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.0001, "0.0001"},
      {0.00015, "0.00015"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {1.25e-7, "1.25E-07"},
      {-3e-10, "-3E-10"},
      {1e-100, "1E-100"},
      {100000000000000.0, "100000000000000.0"},  // 15 places: still written out
      {1e15, "1E+15"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {1234567890123456.7, "1234567890123456.8"},  // 17 digits, 16 before the point
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OrvSignalsJson::FormatDouble(c.value), c.text);
  }
}

TEST(SignalsNumbers, TheDocumentIsCompactWithKeysInTheirOrderAndIntegersKeptWhole) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["zeta"] = 3;
  document["alpha"] = 0.0;
  document["text"] = "quote \" and \\ and \n";
  document["list"] = nlohmann::ordered_json::array({1, 2.5, 1e-5, nullptr, true});
  document["map"] = nlohmann::ordered_json::object();
  document["map"]["b"] = -7;
  document["map"]["a"] = 2.0;
  EXPECT_EQ(OrvSignalsJson::Dump(document),
            R"({"zeta":3,"alpha":0.0,"text":"quote \" and \\ and \n","list":[1,2.5,1E-05,null,true],)"
            R"("map":{"b":-7,"a":2.0}})");
}

}  // namespace
}  // namespace advertising
