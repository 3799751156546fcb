#include <gtest/gtest.h>

#include <string>

#include "online/net/wire/FixedText.h"
#include "online/net/wire/Utf8.h"

namespace online::net {
namespace {

struct Cut {
  std::string given;
  std::string kept;
};

TEST(FixedText, ALongTextIsCutToTheWholeCharactersThatFitIn29Bytes) {
  const std::string e = "\xC3\xA9";              // é, 2 bytes
  const std::string euro = "\xE2\x82\xAC";       // €, 3 bytes
  const std::string smile = "\xF0\x9F\x99\x82";  // 🙂, 4 bytes
  std::string tenEuros;
  for (int i = 0; i < 10; ++i) tenEuros += euro;
  std::string eightSmiles;
  for (int i = 0; i < 8; ++i) eightSmiles += smile;
  const Cut cuts[] = {
      {"Player", "Player"},
      {std::string(29, 'a'), std::string(29, 'a')},
      {std::string(30, 'a'), std::string(29, 'a')},
      {std::string(27, 'a') + e, std::string(27, 'a') + e},  // exactly 29 bytes
      {std::string(28, 'a') + e, std::string(28, 'a')},      // é would end at byte 30
      {tenEuros, tenEuros.substr(0, 27)},                    // nine euros
      {eightSmiles, eightSmiles.substr(0, 28)},              // seven smiles
      {"ab\xFF"
       "cd",
       "ab"},  // a malformed byte ends the text
  };
  for (const Cut& c : cuts) {
    const FixedText text(c.given);
    EXPECT_EQ(text.str(), c.kept) << c.given;
    EXPECT_TRUE(IsValidUtf8(text.view()));
  }
}

TEST(Utf8, WellFormedTextsAndTheirEdges) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\x7F", true},
      {"\xC2\x80", true},           // U+0080, the first two-byte character
      {"\xC1\xBF", false},          // U+007F over-long
      {"\xE0\xA0\x80", true},       // U+0800
      {"\xE0\x9F\xBF", false},      // U+07FF over-long
      {"\xED\x9F\xBF", true},       // U+D7FF
      {"\xED\xA0\x80", false},      // U+D800, a surrogate
      {"\xEE\x80\x80", true},       // U+E000
      {"\xF0\x90\x80\x80", true},   // U+10000
      {"\xF0\x8F\xBF\xBF", false},  // U+FFFF over-long
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last
      {"\xF4\x90\x80\x80", false},  // beyond it
      {"\xE2\x82", false},          // cut short
      {"\xE2\x28\xA1", false},      // continuation expected
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace online::net
