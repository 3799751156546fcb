/*
 * Turns styled text into positioned glyphs and lines in two stages. Build first decodes and
 * measures one code point at a time, appending glyphs whose x counts from the start of their line
 * and splitting lines at newlines or, when wrapping, through BreakBefore. Once the lines are final
 * it trims trailing spaces, stacks the lines and converts each x to rectangle coordinates.
 * BreakBefore and TrimSpaces rely on the line-relative x, so they must run before that conversion,
 * while GlyphAt needs the finished positions.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Label.h"

namespace engine {
namespace {

// The code point at `i` (advancing it); a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
  // A stray continuation byte or a sequence cut off by the end of the text uses up one byte only,
  // so decoding picks up again at the next one.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
  // bytes. E4 B8 AD starts with 4, then adds 0x38 and 0x2D in six-bit steps to give U+4E2D.
  char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

float HorizontalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return 0.0f;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return 1.0f;
    default:
      return 0.5f;
  }
}

float VerticalFactor(TextAlignment a) {  // 0 top, 1 bottom
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
      return 0.0f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
      return 1.0f;
    default:
      return 0.5f;
  }
}

// Kana, CJK ideographs, Hangul and full-width forms: a line may break between any two.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, Rect rect, TextAlignment alignment,
                             bool rightToLeft, float scale, float wrapWidth) {
  TextLayout layout;
  layout.lines_.emplace_back();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t lineStart = 0;   // first glyph of the current line
  std::size_t chance = kNone;  // glyph the current line may break before
  char buffer[4];
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const float size = run.size * scale;
    std::string_view text = run.text;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t begin = i;
      const char32_t cp = NextCodePoint(text, i);
      if (cp == U'\n') {
        // An empty line takes its height from the run that holds its newline.
        if (layout.lines_.back().size == 0.0f) layout.lines_.back().size = size;
        layout.lines_.emplace_back();
        lineStart = layout.glyphs_.size();
        chance = kNone;
        continue;
      }
      const std::size_t length = std::min<std::size_t>(i - begin, sizeof buffer);
      // Measures the original bytes, at most four per code point, each character on its own.
      std::copy_n(text.data() + begin, length, buffer);
      const float width = Label::Measure(std::string_view(buffer, length), size, run.bold);
      const std::size_t index = layout.glyphs_.size();
      if (BreaksAnywhere(cp) && index > lineStart) chance = index;
      // A space does not start a wrap, so it may hang past the edge. With wrapWidth 50 and glyphs
      // 10 wide, "aaa bbb" reaches 50 at the first b, which fits; the second b would make 60, so
      // the line breaks before glyph 4 and the first b moves down with it.
      if (wrapWidth > 0.0f && cp != U' ' && index > lineStart && chance != kNone && chance > lineStart &&
          layout.lines_.back().width + width > wrapWidth) {
        layout.BreakBefore(chance, lineStart);
        // The break point is now the start of the line and cannot serve as a chance again, which
        // would leave an empty line.
        lineStart = chance;
        chance = BreaksAnywhere(cp) && index > lineStart ? index : kNone;
      }
      // Looked up after any break, since BreakBefore adds to lines_.
      Line& line = layout.lines_.back();
      line.size = std::max(line.size, size);
      layout.glyphs_.push_back({cp, static_cast<int>(r), static_cast<int>(layout.lines_.size()) - 1,
                                line.width, width, size, run.bold});
      line.width += width;
      if (cp == U' ') chance = index + 1;
    }
  }
  if (wrapWidth > 0.0f) layout.TrimSpaces();
  float total = 0.0f;
  for (Line& line : layout.lines_) {
    // Reached by a last line without glyphs, as after a final newline; it borrows the first run's
    // size.
    if (line.size == 0.0f && !runs.empty()) line.size = runs.front().size * scale;
    line.height = line.size * kLineHeight;
    total += line.height;
  }
  // The spare height is shared out by the alignment: with yMax 50, height 100 and total 40, a
  // middle alignment starts at 50 - 60 * 0.5 = 20. Text taller than the rectangle makes the spare
  // height negative and overflows.
  float top = rect.yMax() - (rect.height - total) * VerticalFactor(alignment);
  for (Line& line : layout.lines_) {
    line.top = top;
    top -= line.height;
    line.left = rect.x + (rect.width - line.width) * HorizontalFactor(alignment);
  }
  for (Glyph& glyph : layout.glyphs_) {
    const Line& line = layout.lines_[static_cast<std::size_t>(glyph.line)];
    // Right-to-left mirrors the offset within the line: at left 0 and width 30, a first glyph 10
    // wide goes to x = 20. A trimmed trailing space falls beyond the left end.
    glyph.x = rightToLeft ? line.left + line.width - glyph.x - glyph.width : line.left + glyph.x;
  }
  return layout;
}

// Build calls this before adding the glyph that did not fit, so `first` may equal the glyph count;
// the new line then starts empty.
void TextLayout::BreakBefore(std::size_t first, std::size_t lineStart) {
  // The glyphs from `first` on move to a new line, keeping their order and spacing.
  const float shift = first < glyphs_.size() ? glyphs_[first].x : lines_.back().width;
  Line& old = lines_.back();
  old.width = shift;
  old.size = 0.0f;
  // The old line may have owed its size to a glyph that moved away, so it is measured again from
  // those that stay.
  for (std::size_t i = lineStart; i < first; ++i) old.size = std::max(old.size, glyphs_[i].size);
  Line next;
  for (std::size_t i = first; i < glyphs_.size(); ++i) {
    glyphs_[i].x -= shift;
    glyphs_[i].line = static_cast<int>(lines_.size());
    next.size = std::max(next.size, glyphs_[i].size);
    next.width = glyphs_[i].x + glyphs_[i].width;
  }
  lines_.push_back(next);
}

void TextLayout::TrimSpaces() {
  // A space that ends a line takes no room, so a wrapped line is centred on its letters.
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    float end = 0.0f;
    for (const Glyph& glyph : glyphs_) {
      if (glyph.line == static_cast<int>(l) && glyph.codePoint != U' ')
        end = std::max(end, glyph.x + glyph.width);
    }
    // The space glyphs stay in the list; only the line's width shrinks, down to 0 for a line of
    // spaces.
    lines_[l].width = std::min(lines_[l].width, end);
  }
}

int TextLayout::GlyphAt(Vector2 local) const {
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    const Glyph& glyph = glyphs_[i];
    const Line& line = lines_[static_cast<std::size_t>(glyph.line)];
    // The left and top edges belong to the box, the right and bottom ones do not, so a point on
    // the border of two lines hits the lower one.
    if (local.x >= glyph.x && local.x < glyph.x + glyph.width && local.y <= line.top &&
        local.y > line.top - line.height) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
