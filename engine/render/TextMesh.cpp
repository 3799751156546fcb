/*
 * Stores the text and its look, marking the renderer changed only when a stored value really
 * differs.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  MarkChanged();
}

void TextMesh::SetFontSize(int size) {
  size = std::max(size, 1);
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkChanged();
}

void TextMesh::SetCharacterSize(float size) {
  // The negated test also catches NaN; such sizes and negative ones leave the old value, whereas a
  // font size is raised to 1.
  if (size == characterSize_ || !(size >= 0.0f)) return;
  characterSize_ = size;
  MarkChanged();
}

void TextMesh::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  MarkChanged();
}

void TextMesh::SetAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  MarkChanged();
}

}  // namespace engine
