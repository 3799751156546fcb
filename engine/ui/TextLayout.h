#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/TextRun.h"

namespace engine {

// Where each character of a label's styled runs stands in its rectangle: the text is
// broken into lines at '\n', each line is as tall as its largest size times the line
// height, glyphs are as wide as the label measurer says, and the block of lines is
// placed by the alignment. With right-to-left the characters of a line run from its
// right end. Coordinates are the rectangle's own (local units, y up). Drawing and link
// hit-testing both use it, so a tap lands on the letters the player sees.
class TextLayout {
 public:
  static constexpr float kLineHeight = 1.2f;  // of the font size

  struct Glyph {
    char32_t codePoint = 0;
    int run = 0;   // index into the runs
    int line = 0;  // index into lines()
    float x = 0.0f;
    float width = 0.0f;
    float size = 0.0f;  // font size it is drawn at
    bool bold = false;
  };
  struct Line {
    float top = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float size = 0.0f;  // its largest font size
  };

  // `scale` multiplies every run's size (auto-size sets it). With `wrapWidth` above 0 a
  // line wider than it breaks at its last chance to: after a space (which then takes no
  // room) or between two CJK characters; a word with no chance stays whole.
  static TextLayout Build(const std::vector<TextRun>& runs, Rect rect, TextAlignment alignment,
                          bool rightToLeft, float scale = 1.0f, float wrapWidth = 0.0f);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }
  // The glyph whose box (its width, its line's height) holds the point; -1 for none.
  int GlyphAt(Vector2 local) const;

 private:
  void BreakBefore(std::size_t first, std::size_t lineStart);
  void TrimSpaces();

  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
};

}  // namespace engine
