#pragma once

#include <cstdint>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace match {

class MoneyMgr;

// One bank note of a money stack: its denomination, the band colour of that
// denomination and a value label that only the top notes show.
class MoneyBill : public engine::Component {
 public:
  engine::Ref<engine::GameObject> valueContainer;
  engine::Ref<engine::TextMesh> valueOutput;
  std::int64_t Value = 0;
  engine::Ref<engine::MeshRenderer> billMeshRenderer;
  engine::Ref<MoneyMgr> owner;  // the colours by band

  // Dresses the note afresh (stopping its own animations).
  void Init(std::int64_t value, int billLevel);
  // The same dressing while an animation keeps running.
  void SetValue(std::int64_t value, int billLevel);
  void ShowValue();
  void HideValue();
  void AnimateSpawn();
  // Flies off the table: toward -x with a half turn for the player's pile,
  // toward +x the other way for the opponent's; then switches off.
  void AnimateRemove(bool isPlayerStack);
  bool IsLabelShown() const;

  // Whole amounts with group separators ("1,000,000").
  static std::string FormatAmount(std::int64_t value);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine SpawnPulse();
  void Dress(std::int64_t value, int billLevel);
};

}  // namespace match
