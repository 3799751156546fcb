/*
 * Pins down what engine::Json writes and when ReadOr gives back the caller's default. Records
 * declared with ENGINE_JSON_RECORD go to text and return, while text that cannot fill the
 * requested type yields the default rather than an error. Fallback is all or nothing: one bad
 * number deep inside a value discards everything read around it. The defaults therefore carry
 * markers such as 9 or -5 that differ from what the input would give.
 */
#include "engine/text/Json.h"

#include <gtest/gtest.h>

namespace {

struct Record {
  int Count = 0;
  std::string Name;
  bool Flag = false;
  std::vector<float> Values;
};
ENGINE_JSON_RECORD(Record, Count, Name, Flag, Values)

struct Outer {
  Record Inner;
  std::map<std::string, int> Counts;
};
ENGINE_JSON_RECORD(Outer, Inner, Counts)

}  // namespace

TEST(Json, RecordsRoundTrip) {
  const Record record{3, "zed", true, {1.5f}};
  const std::string text = engine::Json::Write(record);
  // Keys come out in alphabetical order, not in the order of the declaration: Flag stands before
  // Name.
  EXPECT_EQ(text, R"({"Count":3,"Flag":true,"Name":"zed","Values":[1.5]})");
  const Record back = engine::Json::ReadOr(text, Record{});
  EXPECT_EQ(back.Count, 3);
  EXPECT_EQ(back.Name, "zed");
  EXPECT_TRUE(back.Flag);
}

TEST(Json, UnreadableTextReadsAsTheDefault) {
  const Record fallback{9, "default", false, {}};
  // The last two texts are valid JSON of the wrong shape, and they fall back just like broken
  // syntax.
  for (const char* text : {"", "{", "not json", R"({"Count":"three"})", "[1,2]"}) {
    EXPECT_EQ(engine::Json::ReadOr(text, fallback).Count, 9) << text;
  }
  EXPECT_EQ(engine::Json::ReadOr("42", 0), 42);
  EXPECT_EQ(engine::Json::ReadOr("\"hi\"", std::string()), "hi");
  EXPECT_EQ(engine::Json::Write(std::string("a\"b")), R"("a\"b")");
}

TEST(Json, NumbersThatDoNotFitReadAsTheDefault) {
  struct Case {
    const char* text;
    int expected;
  };
  // Integers are judged by value, not spelling: 7.0 reads as 7, but 3.5 is not truncated. One step
  // past either int limit gives -5, and booleans, quoted digits and null are not converted.
  const Case ints[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"7.0", 7},
      {"2147483648", -5},
      {"-2147483649", -5},
      {"1e20", -5},
      {"-1e20", -5},
      {"3.5", -5},
      {"true", -5},
      {"\"12\"", -5},
      {"null", -5},
  };
  for (const Case& c : ints) EXPECT_EQ(engine::Json::ReadOr(c.text, -5), c.expected) << c.text;
  EXPECT_EQ(engine::Json::ReadOr("9223372036854775807", int64_t{0}), INT64_MAX);
  EXPECT_EQ(engine::Json::ReadOr("9223372036854775808", int64_t{-1}), -1);
  EXPECT_EQ(engine::Json::ReadOr("9.3e18", int64_t{-1}), -1);
  // A negative number must not wrap round to a huge unsigned one.
  EXPECT_EQ(engine::Json::ReadOr("-1", 3u), 3u);
  EXPECT_FLOAT_EQ(engine::Json::ReadOr("2.5", 0.0f), 2.5f);
  EXPECT_FLOAT_EQ(engine::Json::ReadOr("4", 0.0f), 4.0f);
  EXPECT_FLOAT_EQ(engine::Json::ReadOr("1e300", 1.0f), 1.0f);
  EXPECT_TRUE(engine::Json::ReadOr("true", false));
}

TEST(Json, NestedNumbersThatDoNotFitReadAsTheDefault) {
  const std::vector<int> fallback{9};
  for (const char* text : {"[-2e31]", "[1, 2147483648]", "[1.5]", "[[1]]"})
    EXPECT_EQ(engine::Json::ReadOr(text, fallback), fallback) << text;
  EXPECT_EQ(engine::Json::ReadOr("[1, -2147483648, 3.0]", fallback), (std::vector<int>{1, INT32_MIN, 3}));
  // The default is empty, so size 0 shows that the good row [1, 2] was dropped along with [3e9].
  EXPECT_EQ(engine::Json::ReadOr("[[1, 2], [3e9]]", std::vector<std::vector<int>>{}).size(), 0u);
  const std::map<std::string, int> counts{{"a", 1}};
  EXPECT_EQ(engine::Json::ReadOr(R"({"b": 1e10})", counts), counts);
  EXPECT_EQ(engine::Json::ReadOr(R"([["b", 1e10]])", counts), counts);
  EXPECT_EQ(engine::Json::ReadOr(R"({"b": 2})", counts), (std::map<std::string, int>{{"b", 2}}));
  const Record record{9, "default", false, {}};
  EXPECT_EQ(engine::Json::ReadOr(R"({"Count": -2e31, "Name": "", "Flag": true, "Values": []})", record).Count,
            9);
  EXPECT_EQ(
      engine::Json::ReadOr(R"({"Count": 1, "Name": "", "Flag": true, "Values": [1e300]})", record).Count, 9)
      << "beyond a float";
  const Outer outer{record, {}};
  EXPECT_EQ(engine::Json::ReadOr(
                R"({"Inner": {"Count": 4e9, "Name": "", "Flag": true, "Values": []}, "Counts": {}})", outer)
                .Inner.Count,
            9);
  // Inner is valid here with Count 4, yet 9 comes back because -1e12 in its sibling Counts does
  // not fit an int.
  EXPECT_EQ(
      engine::Json::ReadOr(
          R"({"Inner": {"Count": 4, "Name": "", "Flag": true, "Values": []}, "Counts": {"x": -1e12}})", outer)
          .Inner.Count,
      9);
  EXPECT_EQ(
      engine::Json::ReadOr(
          R"({"Inner": {"Count": 4, "Name": "", "Flag": true, "Values": [2]}, "Counts": {"x": 5}})", outer)
          .Counts.at("x"),
      5);
}

TEST(Json, TextThatIsNotUtf8IsStillWritten) {
  const std::string text =
      engine::Json::Write(std::string("ab\xff"
                                      "c"));
  EXPECT_EQ(text,
            "\"ab\xEF\xBF\xBD"
            "c\"");
  EXPECT_EQ(engine::Json::ReadOr(text, std::string()),
            "ab\xEF\xBF\xBD"
            "c");
}
