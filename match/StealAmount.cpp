#include "match/StealAmount.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"

namespace match {

std::string StealAmount::Format(std::int64_t amount) { return std::to_string(amount) + "$"; }

StealAmount& StealAmount::Fly(const engine::TextMesh& victimCounter, const engine::TextMesh& thiefCounter,
                              std::int64_t amount) {
  const engine::GameObject& original = victimCounter.gameObject();
  engine::GameObject& copy = original.world().Instantiate(original, original.transform().parent());
  copy.SetName("StealAmount");
  auto& flying = copy.AddComponent<StealAmount>();
  flying.amountText = copy.GetComponent<engine::TextMesh>();
  if (!flying.amountText) flying.amountText = copy.GetComponentInChildren<engine::TextMesh>(true);
  if (flying.amountText) flying.amountText->SetText(Format(amount));

  engine::Transform& transform = copy.transform();
  engine::DoJump(transform, thiefCounter.transform().position(), kJumpHeight, 1, kFlightTime);
  // The tween stops with the object, so the plain pointer is only used while it lives.
  engine::GameObject* object = &copy;
  engine::DoScale(transform, transform.localScale() * kSwell, kSwellTime)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([object] { engine::Destroy(object); });
  return flying;
}

void StealAmount::RemapReferences(const engine::CloneMap& map) { map.Remap(amountText); }

}  // namespace match
