#include "board/lattice/BoardText.h"

namespace board {

namespace {
// The text mesh measures in points; a board text keeps a fixed point size and
// scales the character size, so sizes read as world units.
constexpr int kPoints = 40;
}  // namespace

void BoardText::SetSize(float size) {
  if (size == size_ && fontSize() == kPoints) return;
  size_ = size;
  SetFontSize(kPoints);
  SetCharacterSize(size / static_cast<float>(kPoints));
  MarkChanged();
}

void BoardText::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  MarkChanged();
}

void BoardText::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  MarkChanged();
}

}  // namespace board
