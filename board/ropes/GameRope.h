#pragma once

#include <memory>
#include <vector>

#include "board/rules/User.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Rope.h"
#include "engine/render/RopeMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace board {

// A line on the board shown as a rope: strands hanging between two end pivots,
// a ring at each end.
//
// States: following (from creation: the pivots face each other every frame and
// the free end follows the finger or a tween) -> appearing (after Initialize,
// one frame and AnimTime) -> settled (the strands' simulations are let go, so
// their tubes stay as built and cost nothing per frame; ropes are destroyed,
// never reused, so they never come back).
class GameRope : public engine::Component {
 public:
  static constexpr float AnimTime = 0.3f;
  static constexpr engine::Vector3 _pivotLeftA{-0.05f, 0.0f, 0.15f};
  static constexpr engine::Vector3 _pivotLeftB{0.05f, 0.0f, 0.15f};
  static constexpr engine::Vector3 _pivotRightA{-0.05f, 0.0f, 0.15f};
  static constexpr engine::Vector3 _pivotRightB{0.05f, 0.0f, 0.15f};
  static constexpr engine::Vector3 _zeroScale{0.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 _oneScale{1.0f, 1.0f, 1.0f};

  engine::Ref<engine::Transform> firstPivot;
  engine::Ref<engine::Transform> secondPivot;
  std::vector<engine::Ref<engine::Rope>> ropes;
  std::shared_ptr<engine::Material> aiMaterial;
  std::shared_ptr<engine::Material> playerMaterial;
  std::shared_ptr<engine::Material> aiColorMaterial;
  std::shared_ptr<engine::Material> playerColorMaterial;
  std::vector<engine::Ref<engine::MeshRenderer>> toruses;
  engine::Ref<engine::ProceduralMesh> leftTorus;
  engine::Ref<engine::ProceduralMesh> rightTorus;
  engine::Ref<engine::Transform> leftTorusPivot;
  engine::Ref<engine::Transform> leftTorusPivot2;
  engine::Ref<engine::Transform> rightTorusPivot;
  engine::Ref<engine::Transform> rightTorusPivot2;
  bool needToUpdate = true;
  bool UseColoredVersion = false;

  engine::Transform* FirstPivot() const { return firstPivot.Get(); }
  engine::Transform* SecondPivot() const { return secondPivot.Get(); }

  // ---- in the order of the game's virtual slots
  virtual void UpdateSecondPivot(engine::Vector3 hitPoint);
  virtual void SetColor(bool isAIColor);
  // Moves the free end there, then gives the rope back to its pool.
  virtual void TweenPivot(engine::Vector3 targetPoint, float time);
  // Turns the rope into the rope of a drawn line between two world points.
  virtual void Initialize(engine::Vector3 node1, engine::Vector3 node2, User user);

  // Switches the tubes back on.
  void ResetForPool();
  // The strands' tube renderers (each strand's mesh builder and renderer in one).
  const std::vector<engine::Ref<engine::RopeMesh>>& RopeMeshes() const { return _ropeMeshes; }
  bool IsSettled() const { return settled_; }

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void BuildCaches();
  void SetRopeLength(float length);
  void FacePivots();
  engine::Routine Appear();

  std::vector<engine::Ref<engine::RopeMesh>> _ropeMeshes;
  bool cachesBuilt_ = false;
  bool settled_ = false;
};

}  // namespace board
