#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text in one style, out of a label's rich text.
struct TextRun {
  std::string text;
  float size = 0.0f;
  Color color;
  bool bold = false;
  // The address of the <link=...> the run stands in; empty outside links.
  std::string link{};

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
