#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite (an id the front end resolves) in the object's plane, tinted by `color`.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string spriteId);
  Color color() const { return color_; }
  void SetColor(Color color);
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip);
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip);

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
