#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextAlignment.h"

namespace engine {

// Text drawn in the scene (not on a canvas), in the object's plane.
class TextMesh : public Renderer {
 public:
  TextMesh() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Font size in points; values below 1 are taken as 1.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  // World units per point of font size.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size);
  Color color() const { return color_; }
  void SetColor(Color color);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);

 private:
  std::string text_;
  int fontSize_ = 36;
  float characterSize_ = 0.1f;
  Color color_ = Color::white();
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine
