/*
 * Checks that records survive writing and reading, and that text which does not fit the wanted
 * type yields the caller's default.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace {

struct Record {
  int Count = 0;
  std::string Name;
  bool Flag = false;
  std::vector<float> Values;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, Count, Name, Flag, Values)

}  // namespace

TEST(Json, RecordsRoundTrip) {
  const Record record{3, "zed", true, {1.5f}};
  const std::string text = engine::Json::Write(record);
  // Keys come out in alphabetical order, not in the order of the fields.
  EXPECT_EQ(text, R"({"Count":3,"Flag":true,"Name":"zed","Values":[1.5]})");
  const Record back = engine::Json::ReadOr(text, Record{});
  EXPECT_EQ(back.Count, 3);
  EXPECT_EQ(back.Name, "zed");
  EXPECT_TRUE(back.Flag);
}

TEST(Json, UnreadableTextReadsAsTheDefault) {
  const Record fallback{9, "default", false, {}};
  // Covers empty, cut-off and non-JSON text, then valid JSON with a wrong field type or an array
  // for an object.
  for (const char* text : {"", "{", "not json", R"({"Count":"three"})", "[1,2]"}) {
    EXPECT_EQ(engine::Json::ReadOr(text, fallback).Count, 9) << text;
  }
  EXPECT_EQ(engine::Json::ReadOr("42", 0), 42);
  EXPECT_EQ(engine::Json::ReadOr("\"hi\"", std::string()), "hi");
  EXPECT_EQ(engine::Json::Write(std::string("a\"b")), R"("a\"b")");
}
