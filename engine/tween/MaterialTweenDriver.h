#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Tweens a named colour, its alpha, or a named float of a material: either a shared
// material (held weakly: the tween stops once nobody holds it) or a renderer's own copy
// (the tween stops with the renderer).
class MaterialTweenDriver final : public TweenDriver {
 public:
  enum class Property { Color, Alpha, Float };

  MaterialTweenDriver(const std::shared_ptr<Material>& material, Property property, std::string_view name,
                      Color endColor, float endValue);
  MaterialTweenDriver(Renderer& renderer, Property property, std::string_view name, Color endColor,
                      float endValue);

  bool Start(bool relative) override;
  void Apply(float progress) override;
  float Distance() const override;
  bool Alive() const override;

 private:
  std::shared_ptr<Material> Resolve() const;

  std::weak_ptr<Material> material_;
  Ref<Renderer> renderer_;
  bool viaRenderer_;
  Property property_;
  std::string name_;
  Color endColor_;
  float endValue_;
  Color fromColor_;
  Color toColor_;
  float fromValue_ = 0.0f;
  float toValue_ = 0.0f;
};

}  // namespace engine
