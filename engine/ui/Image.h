#pragma once

#include <string>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"

namespace engine {

// A picture (a sprite by id) or a plain coloured rectangle. A Filled image shows only
// `fillAmount` (0 to 1) of itself, by `fillMethod` from `fillOrigin`.
class Image final : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string spriteId);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

 private:
  std::string sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
