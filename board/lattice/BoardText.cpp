#include "board/lattice/BoardText.h"

namespace board {

namespace {
// The text mesh measures in points; a board text keeps a fixed point size and
// scales the character size, so the drawn height follows the board's sizes.
constexpr int kPoints = 40;
}  // namespace

void BoardText::SetSize(float size) {
  if (size == size_) return;
  size_ = size;
  ApplyShownSize();
}

void BoardText::SetFitSize(float size) {
  if (size == fitSize_) return;
  fitSize_ = size;
  ApplyShownSize();
}

void BoardText::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  MarkChanged();
}

void BoardText::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  ApplyShownSize();
}

void BoardText::ApplyShownSize() {
  SetFontSize(kPoints);
  SetCharacterSize(shownSize() / kSizePerWorldUnit / static_cast<float>(kPoints));
  MarkChanged();
}

}  // namespace board
