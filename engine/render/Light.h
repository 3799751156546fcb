#pragma once

#include "engine/math/Color.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"
#include "engine/scene/Component.h"

namespace engine {

// A light shining from the object (directional and spot lights along its forward).
class Light : public Component {
 public:
  Light() = default;

  LightType type() const { return type_; }
  void SetType(LightType type);
  Color color() const { return color_; }
  void SetColor(Color color);
  // Negative values are taken as 0.
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);
  float range() const { return range_; }
  void SetRange(float range);
  // Full cone angle of a spot light in degrees, kept within [1, 179].
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees);
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows);
  // Kept within [0, 1].
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float strength);
  int changeCount() const { return changeCount_; }

 private:
  void Set(float& field, float value);

  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  int changeCount_ = 0;
};

}  // namespace engine
