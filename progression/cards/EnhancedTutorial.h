#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace progression {

// The explanation of a piece's bonus, after a piece is revealed (puzzle mode)
// or merged (merge mode). Its piece animation repeats every 3 s until closed.
class EnhancedTutorial : public engine::Component {
 public:
  engine::Ref<engine::Label> tutorialText;
  engine::Ref<engine::Label> chessText;
  engine::Ref<engine::Label> rightChessText;
  engine::Ref<engine::Label> leftChessText;
  engine::Ref<engine::RectTransform> leftChess;
  engine::Ref<engine::RectTransform> rightChess;  // one child a kind, knight to king
  engine::Ref<engine::CanvasGroup> leftCanvasGroup;
  engine::Ref<engine::CanvasGroup> rightCanvasGroup;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Button> closeBtn;
  engine::Vector2 chessStartPos{-300, 0};
  engine::Vector2 chessTargetPos{-200, 0};
  std::vector<engine::Ref<engine::GameObject>> uiVfxes;

  bool IsOpened() const { return _opened; }
  void Show(int chessType);
  void ShowForNewSystem(int newValue, int bonusPercent);
  void Close();

 private:
  void Open(int child, const std::string& right, const std::string& nameKey, int percent);
  engine::Routine Repeat();
  void AnimatePieces();
  bool _opened = false;
};

}  // namespace progression
