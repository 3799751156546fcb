#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace economy {

// One column of bill packs in the money box (a pooled object): a block as
// tall as its packs with a paper band on top. Its first child carries the
// renderer whose material is the level's pack look.
class MoneyRoomPack : public engine::Component {
 public:
  static constexpr float PackHeight = 0.25f;
  static constexpr float PopSeconds = 0.25f;
  static constexpr float PopStrength = 0.15f;

  engine::Ref<engine::Transform> body;
  engine::Ref<engine::Transform> topMark;

  // Sizes the column for h packs; unless immediate, it pops as the pack lands.
  void Init(int h, bool isImmediate);
  int height() const { return _height; }
  bool IsPopping() const { return _popping; }

  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Pop(int h);

  int _height = 0;
  engine::RoutineHandle _pop;
  bool _popping = false;
};

}  // namespace economy
