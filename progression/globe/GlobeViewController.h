#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class Label;
}  // namespace engine

namespace progression::Globe {

class GlobeLandmarkPlacer;
class GlobeMarker;

// The globe of landmarks: when first switched on it places the markers,
// builds its own overlay (the selected landmark's name and price, and two
// arrows), and selects the first landmark. The arrows fly the camera round
// the globe from landmark to landmark.
class GlobeViewController : public engine::Component {
 public:
  engine::Ref<GlobeLandmarkPlacer> placer;
  engine::Ref<engine::Camera> globeCamera;
  engine::Ref<engine::Component> orbitControl;  // the camera's own orbit control, kept off
  float viewDistance = 180;
  float animDuration = 0.7f;

  void Next();
  void Prev();
  void AnimateToMarker(GlobeMarker& marker);
  void UpdatePanel();
  static std::string FormatPrice(std::int64_t price);

  int CurrentIndex() const { return _index; }
  const std::vector<engine::Ref<GlobeMarker>>& Markers() const { return _markers; }
  engine::GameObject* Overlay() const { return _overlay.Get(); }
  const engine::Label* NameLabel() const { return _nameLabel.Get(); }
  const engine::Label* PriceLabel() const { return _priceLabel.Get(); }

  void Start() override;

 private:
  void BuildPanel();
  void Move(int delta);

  std::vector<engine::Ref<GlobeMarker>> _markers;
  int _index = 0;
  engine::Tween _flight;
  engine::Ref<engine::GameObject> _overlay;
  engine::Ref<engine::Label> _nameLabel;
  engine::Ref<engine::Label> _priceLabel;
};

}  // namespace progression::Globe
