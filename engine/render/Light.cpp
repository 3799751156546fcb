/*
 * Setters that first bring a value into its range and then store it, bumping the change count just
 * when the stored value differs. The float properties share Set for this.
 */
#include "engine/render/Light.h"

#include "engine/math/Mathf.h"

namespace engine {

void Light::Set(float& field, float value) {
  if (value == field) return;
  field = value;
  ++changeCount_;
}

void Light::SetType(LightType type) {
  if (type == type_) return;
  type_ = type;
  ++changeCount_;
}

void Light::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  ++changeCount_;
}

// NaN fails the comparison as negatives do, so both become 0.
void Light::SetIntensity(float intensity) { Set(intensity_, intensity > 0.0f ? intensity : 0.0f); }
void Light::SetRange(float range) { Set(range_, range > 0.0f ? range : 0.0f); }
void Light::SetSpotAngle(float degrees) {
  // NaN is dropped before Set, where it would never equal the field and would count as a change on
  // each call.
  if (!std::isnan(degrees)) Set(spotAngle_, Mathf::Clamp(degrees, 1.0f, 179.0f));
}

void Light::SetShadows(LightShadows shadows) {
  if (shadows == shadows_) return;
  shadows_ = shadows;
  ++changeCount_;
}

void Light::SetShadowStrength(float strength) {
  if (!std::isnan(strength)) Set(shadowStrength_, Mathf::Clamp01(strength));
}

}  // namespace engine
