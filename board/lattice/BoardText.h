#pragma once

#include "engine/render/TextMesh.h"

namespace board {

// Text on the board (a center's value, its question mark): a text mesh with
// the few typesetting settings the centers switch. Sizes are font sizes, ten
// to a world unit (the board's node spacing), so a size of 2.5 is a quarter
// of a node spacing tall at unit scale. With auto-size on the text takes its
// fit size (the size its template found to fit a center); with it off, the
// size set last. Line spacing is in per cent of a line (negative draws lines
// closer).
class BoardText : public engine::TextMesh {
 public:
  static constexpr float kSizePerWorldUnit = 10.0f;

  float size() const { return size_; }
  void SetSize(float size);
  float fitSize() const { return fitSize_; }
  void SetFitSize(float size);
  // The size the text is drawn at now.
  float shownSize() const { return autoSize_ ? fitSize_ : size_; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool autoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 private:
  void ApplyShownSize();

  float size_ = 10.0f;
  float fitSize_ = 10.0f;
  float lineSpacing_ = 0.0f;
  bool autoSize_ = true;
};

}  // namespace board
