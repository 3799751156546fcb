/*
 * Stores what a sprite looks like and marks the renderer changed only when a setter brings a
 * different value, so repeated assignments cost no redraw work.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string spriteId) {
  if (spriteId == sprite_) return;
  sprite_ = std::move(spriteId);
  MarkChanged();
}

void SpriteRenderer::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  MarkChanged();
}

void SpriteRenderer::SetFlipX(bool flip) {
  if (flip == flipX_) return;
  flipX_ = flip;
  MarkChanged();
}

void SpriteRenderer::SetFlipY(bool flip) {
  if (flip == flipY_) return;
  flipY_ = flip;
  MarkChanged();
}

}  // namespace engine
