#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CloneMap;
class ProceduralMesh;
}  // namespace engine

namespace economy {

// The two flaps over the open money box's top opening, each hinged on one
// long edge and covering half of it; they swing open while bills fly in.
class MoneyBoxDoors : public engine::Component {
 public:
  engine::Ref<engine::ProceduralMesh> doorA;
  engine::Ref<engine::ProceduralMesh> doorB;
  float thickness = 0.06f;
  float fillet = 0.025f;
  float openAngle = 90.0f;
  float openDuration = 0.35f;
  float closeDuration = 0.25f;
  engine::Ease openEase = engine::Ease::OutBack;
  engine::Ease closeEase = engine::Ease::InBack;

  // Fits both flaps to an opening whose top lies at topWorldY.
  void UpdateSize(float holeWidth, float holeLength, float topWorldY);
  // Swings both open; the second flap's tween tells when they are.
  engine::Tween Open();
  void Close();
  void CloseImmediate();
  void OpenImmediate();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace economy
