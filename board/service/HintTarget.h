#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board {

// The animated hint line: it grows from the move's start node to its end node
// and its texture runs along it while it is shown.
class HintTarget : public engine::Component {
 public:
  static constexpr float Lift = 0.7f;  // above the nodes
  static constexpr float GrowTime = 1.0f;

  engine::Ref<engine::Transform> firstPivot;
  engine::Ref<engine::Transform> secondPivot;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::shared_ptr<engine::Material> lineMaterial;
  float updateSpeed = 1.0f;
  bool needToUpdate = false;

  void SetPivots(engine::Vector3 first, engine::Vector3 second);
  bool IsShown() const { return gameObject().activeInHierarchy(); }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void FollowSecondPivot();
};

}  // namespace board
