#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/TextRun.h"

namespace engine {

// The rich-text subset of labels: <b>...</b>, <size=N>...</size>,
// <color=#RGB|#RRGGBB|#RRGGBBAA|name>...</color> and <link="address">...</link>, nested. Anything else that
// looks like a tag (or a tag with a bad value) is shown as text.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
  // The text without its tags.
  static std::string Strip(std::string_view text);
  // "#ff8800", "#F80", "#ff880080" or a colour name ("red", "white", ...).
  static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace engine
