#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace progression::MetaLevel {

class MetaMgr;

// The screen that hosts the build-the-level meta. The money room opens it;
// its back button returns there. The meta starts (MetaMgr::Init) the first
// time it is needed, and after every bot match it is offered that match's
// winnings (0 after a loss) as its budget (MetaMgr::ReInit).
class MetaScreen : public engine::Component {
 public:
  static inline MetaScreen* Agent = nullptr;

  engine::Ref<MetaMgr> mgr;
  engine::Ref<engine::GameObject> screen;  // the meta's scene, camera and canvas
  engine::Ref<engine::Button> backButton;

  // The screen, its meta, the levels and the meta's own camera and canvas
  // (drawn over the game's), switched off until opened.
  static MetaScreen& Build(engine::World& world);

  void Open();
  void Close();
  void OfferLastMatch(std::int64_t earned);
  bool IsOpen() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void EnsureStarted();
};

}  // namespace progression::MetaLevel
