#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/slaps/SlapsCountContent.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace match {

// The row of icons that counts the player's slaps in a bot match. The panel
// rests 150 units to the right of its shown place, out of view, and slides
// at 150 units per 0.7 s:
//   out -> Show -> sliding in -> shown (3.5 s from the Show) -> sliding out
// The slap that fills the last icon is the three-hit slap; Reset then
// starts the count again (the icons keep showing full until the next slap).
class SlapsCountMgr : public engine::Component {
 public:
  static constexpr float kSlideDistance = 150.0f;
  // Half the width of the screen the match is laid out on (its canvas is 1242 wide).
  static constexpr float kDesignHalfWidth = 621.0f;
  static constexpr float kSlideTime = 0.7f;
  static constexpr float kShowTime = 3.5f;
  static constexpr int kIcons = 5;

  static inline engine::Ref<SlapsCountMgr> Agent;

  engine::Ref<engine::GameObject> Container;
  std::vector<engine::Ref<SlapsCountContent>> slapsCountContent;

  // The counter at the top right of the canvas, hidden, with kIcons icons.
  static SlapsCountMgr& Build(engine::World& world, engine::Transform& canvas);

  // A new match: out of view, nothing counted.
  void Init();
  void AddSlap();
  bool IsFull() const;
  void Reset() { _collectedSlaps = 0; }
  void Show();
  void Hide();

  std::int32_t CollectedSlaps() const { return _collectedSlaps; }
  float CurrentX() const { return _currentX; }
  float ShownX() const { return _initialX; }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine HideLater();
  void Place();

  bool _shownXKnown = false;
  float _initialX = 0.0f;
  float _currentX = 0.0f;
  float _targetX = 0.0f;
  std::int32_t _collectedSlaps = 0;
};

}  // namespace match
