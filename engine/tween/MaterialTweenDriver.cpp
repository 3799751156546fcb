/*
 * Animates a named colour, its alpha or a float on a material, reached either directly or through
 * a renderer. Every Start and Apply goes through Resolve, so a target that has gone away ends the
 * work quietly. Start captures the current values and must run before Apply or Distance has a
 * meaningful range.
 */
#include "engine/tween/MaterialTweenDriver.h"

#include <cmath>

#include "engine/tween/ValueTweenDriver.h"

namespace engine {

MaterialTweenDriver::MaterialTweenDriver(const std::shared_ptr<Material>& material, Property property,
                                         std::string_view name, Color endColor, float endValue)
    : material_(material),
      viaRenderer_(false),
      property_(property),
      name_(name),
      endColor_(endColor),
      endValue_(endValue) {}

MaterialTweenDriver::MaterialTweenDriver(Renderer& renderer, Property property, std::string_view name,
                                         Color endColor, float endValue)
    : renderer_(&renderer),
      viaRenderer_(true),
      property_(property),
      name_(name),
      endColor_(endColor),
      endValue_(endValue) {}

std::shared_ptr<Material> MaterialTweenDriver::Resolve() const {
  if (!viaRenderer_) return material_.lock();
  Renderer* renderer = renderer_.Get();
  if (renderer == nullptr) return nullptr;
  // The renderer's own copy: tinting one object leaves the others that shared it alone.
  Material& own = renderer->material();
  // Aliasing an empty owner gives a shared_ptr that points at the material without owning it. It
  // tests as non-null and deletes nothing, but it must not outlive the renderer's material, so
  // callers keep it only for the current call.
  return std::shared_ptr<Material>(std::shared_ptr<Material>{}, &own);
}

bool MaterialTweenDriver::Alive() const {
  return viaRenderer_ ? renderer_.Get() != nullptr : !material_.expired();
}

bool MaterialTweenDriver::Start(bool relative) {
  const std::shared_ptr<Material> material = Resolve();
  if (!material) return false;
  fromColor_ = material->GetColor(name_);
  fromValue_ = property_ == Property::Alpha ? fromColor_.a : material->GetFloat(name_);
  // A relative end is an offset, so a starting value of 0.25 with an end of 0.5 runs to 0.75.
  toColor_ = relative ? fromColor_ + endColor_ : endColor_;
  toValue_ = relative ? fromValue_ + endValue_ : endValue_;
  return true;
}

void MaterialTweenDriver::Apply(float progress) {
  const std::shared_ptr<Material> material = Resolve();
  if (!material) return;
  switch (property_) {
    case Property::Color:
      material->SetColor(name_, TweenInterpolation<Color>::At(fromColor_, toColor_, progress));
      return;
    case Property::Alpha: {
      // Only the alpha moves; the colour's other channels stay as they are now.
      Color c = material->GetColor(name_);
      c.a = fromValue_ + (toValue_ - fromValue_) * progress;
      material->SetColor(name_, c);
      return;
    }
    case Property::Float:
      material->SetFloat(name_, fromValue_ + (toValue_ - fromValue_) * progress);
      return;
  }
}

float MaterialTweenDriver::Distance() const {
  if (property_ == Property::Color) return TweenInterpolation<Color>::Distance(fromColor_, toColor_);
  // Alpha and Float both keep their range in the scalar pair.
  return std::fabs(toValue_ - fromValue_);
}

}  // namespace engine
