#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
class World;
}

namespace match {

// A turning marker over the object to slap: its four corner marks close in
// from far away while they fade in (1.2 s), then pulse just outside their
// resting distance until the marker is hidden.
class FinishHimV2Target : public engine::Component {
 public:
  static constexpr float kCloseInTime = 1.2f;
  // The canvas height the marker's placement is authored for.
  static constexpr float kReferenceHeight = 2688.0f;

  engine::Ref<engine::RectTransform> point;
  engine::Color targetColor{1.0f, 0.2f, 0.2f, 1.0f};
  engine::Ref<engine::Transform> worldTarget;
  engine::Ref<engine::CanvasGroup> Group;
  engine::Ref<engine::RectTransform> targetCanvas;
  engine::Ref<engine::Image> lt;
  engine::Ref<engine::Image> lb;
  engine::Ref<engine::Image> rt;
  engine::Ref<engine::Image> rb;
  float closeDist = 130.0f;
  float closeDistInterval = 15.0f;
  float farDist = 1000.0f;
  float rotationSpeed = 45.0f;

  // The marker over the whole canvas, hidden.
  static FinishHimV2Target& Build(engine::World& world, engine::Transform& canvas);

  void Init();
  bool IsPulsing() const { return _isPulsing; }
  // The corner marks' distance from the centre, on each axis.
  float CornerDistance() const;

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine CloseIn();
  void SetCorners(float distance, engine::Color color) const;
  void PlaceOverTarget() const;

  bool _isPulsing = false;
  float _plusingTl = 0.0f;
};

}  // namespace match
