#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace board {

// A piece a side puts on a ready center. Its Value is the bonus level the
// scoring turns into extra gain, and it names the pool the piece goes back to.
class Chess : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  // Indexed by the seat's index (0 the player's seat).
  std::vector<std::shared_ptr<engine::Material>> materials;
  engine::Ref<engine::GameObject> ring;
  std::int32_t Value = 0;
  engine::Ref<engine::GameObject> shadow;

  // The local position the piece had when SetOwner last ran.
  engine::Vector3 InitialPosition() const { return initialPosition_; }
  void SetInitialPosition(engine::Vector3 position) { initialPosition_ = position; }

  // Readies the piece for a seat: colours it with the seat's material.
  virtual void SetOwner(int playerID);
  void SetRing(bool active);

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  const std::shared_ptr<engine::Material>* MaterialFor(int playerID) const;

 private:
  engine::Vector3 initialPosition_;
};

}  // namespace board
