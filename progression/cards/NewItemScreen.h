#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace board {
class Chess;
}  // namespace board

namespace engine {
class Button;
class Label;
class Transform;
}  // namespace engine

namespace progression {

// The presentation of a newly revealed piece; holds the navigation bar while open.
class NewItemScreen : public engine::Component {
 public:
  engine::Ref<engine::Transform> pivot;
  engine::Ref<engine::Label> chessName;
  engine::Ref<engine::Label> chessBoost;
  engine::Ref<engine::Button> collectBtn;

  bool IsOpened() const { return isOpened; }
  engine::Transform* GetPivot() const;
  void Show(board::Chess* chess, int value);
  void Hide();

 private:
  bool isOpened = false;
};

}  // namespace progression
