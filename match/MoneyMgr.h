#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace match {

class MoneyBill;
class MoneyStack;

// Owner of the money stacks of a match and of the note colours by
// denomination band. Init hands every stack back (switched off) so the room
// starts from a clean table; GetStack reuses a free one or makes a new one.
class MoneyMgr : public engine::Component {
 public:
  static inline MoneyMgr* Agent = nullptr;
  static constexpr int kMaterials = 11;

  // Made on first use when the scene did not author them: light greens for
  // the small notes through blues and purples to gold for the largest.
  std::array<std::shared_ptr<engine::Material>, kMaterials> materials;

  void Init();
  virtual std::shared_ptr<engine::Material> GetBillMaterial(int level);
  virtual MoneyStack* GetStack();
  // A fresh note object (a flat slab with a value label) under `parent`.
  MoneyBill& MakeBill(engine::Transform& parent);
  int StacksMade() const { return static_cast<int>(stacks_.size()); }

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void MakeMaterials();
  std::vector<engine::Ref<MoneyStack>> stacks_;
  std::shared_ptr<engine::Mesh> noteMesh_;
};

}  // namespace match
