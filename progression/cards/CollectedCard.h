#pragma once

#include <array>
#include <string>

#include "board/rules/ChessKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace progression {

// A card of an opened box: the piece's picture, the part it fills, and
// whether it is new or a duplicate.
class CollectedCard : public engine::Component {
 public:
  engine::Ref<engine::Image> backGround;
  engine::Ref<engine::Image> puzzleImage;
  engine::Ref<engine::GameObject> newText;
  engine::Ref<engine::GameObject> dublicateText;
  std::array<engine::Ref<engine::GameObject>, 5> activeStars;
  engine::Ref<engine::GameObject> trail;
  bool IsNew = false;

  // The card picture of each piece kind, by kind.
  static std::string Picture(board::ChessType chessType);
  void Init(board::ChessType chessType, bool isNew, const std::string& partSprite);
};

}  // namespace progression
