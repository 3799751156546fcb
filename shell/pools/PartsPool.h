#pragma once

#include <vector>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace shell {

// Hands out copies of one base part, which lives as a child of the pool's
// object. Parts are handed out inactive; the user places and activates them.
// Free parts wait, inactive, under the pool's object. A user may also give a
// part back by deactivating it, where a PartsRecycler calls Recycle().
class PartsPool : public engine::Component {
 public:
  using Parts = std::vector<engine::Ref<engine::GameObject>>;

  // Resets the pool for a new use: every handed-out part becomes free (or,
  // with CleanOnInit, every free part is destroyed).
  void Init();
  // The part freed longest ago, or a new copy of the base part; not activated.
  engine::GameObject* GetPart();
  // Frees a handed-out part; anything else is left untouched.
  void Return(engine::GameObject* part);
  // The pool's own list of handed-out parts.
  Parts& GetActive() { return _activeParts; }
  // Copies of the handed-out parts, in hand-out order, under `target`; they do
  // not belong to the pool.
  Parts CloneActive(engine::Transform& target);
  // Frees handed-out parts that their users deactivated; allocates nothing.
  void Recycle();
  // Deactivates every handed-out part; they stay handed out until Recycle or Init.
  void DeactivateAll();
  void CheckInit() {}

  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> basePart;
  bool CleanOnInit = false;

  const Parts& AvailableParts() const { return _availableParts; }

 private:
  void Free(engine::GameObject& part);

  Parts _availableParts;
  Parts _activeParts;
  Parts _recycleBuffer;
};

}  // namespace shell
