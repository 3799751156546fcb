#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/Landmarks.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace progression::Globe {

// One landmark on the globe: a dot that grows and stands out when selected.
class GlobeMarker : public engine::Component {
 public:
  static constexpr engine::Color ColDefault{0.85f, 0.25f, 0.15f, 1};
  static constexpr engine::Color ColSelected{1, 0.85f, 0.1f, 1};
  static constexpr engine::Color ColPurchased{0.2f, 0.8f, 0.3f, 1};
  static constexpr float SelectedScale = 10;
  static constexpr float TweenSeconds = 0.25f;

  LandmarkData Data;
  bool IsPurchased = false;
  engine::Ref<engine::Renderer> renderer;
  float popOutDistance = 8;

  void Init(const LandmarkData& data);
  void SetSelected(bool selected);
  void SetPurchased(bool purchased);
  engine::Vector3 BaseLocalPosition() const { return _baseLocalPos; }

  void LateUpdate() override;

 private:
  void Paint(engine::Color color);

  std::shared_ptr<engine::Material> _material;
  engine::Vector3 _baseLocalPos;
};

}  // namespace progression::Globe
