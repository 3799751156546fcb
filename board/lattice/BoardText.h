#pragma once

#include "engine/render/TextMesh.h"

namespace board {

// Text on the board (a center's value, its question mark): a text mesh with
// the few typesetting settings the centers switch. `size` is the text's height
// in world units at unit scale; line spacing is in per cent of a line
// (negative draws lines closer); auto-size lets the front end shrink the text
// to fit its center.
class BoardText : public engine::TextMesh {
 public:
  float size() const { return size_; }
  void SetSize(float size);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool autoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 private:
  float size_ = 1.0f;
  float lineSpacing_ = 0.0f;
  bool autoSize_ = true;
};

}  // namespace board
