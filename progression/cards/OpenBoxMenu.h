#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progression/rules/ChipGenerator.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace progression {

class ChessUpgradeMgr;
class CollectedCard;
class OpenBoxMoney;

// The box-opening screen:
//   Show: the box at its pivot, the open button grows in after 0.5 s
//   open: the box opens; 1 s; the cards fly out one by one to their places
//     (CardLayout), 0.2 s apart; 0.5 s after the last the collect button
//   collect (Hide): new parts fly to the collection button, duplicates turn
//     into the money they paid; the screen fades out
class OpenBoxMenu : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> boxPivotPos;
  engine::Ref<engine::Button> openBoxBtn;
  engine::Ref<engine::Button> collectBtn;
  engine::Ref<engine::GameObject> giftBox;  // the box being opened
  engine::Ref<engine::RectTransform> rewardItemRoot;
  engine::Ref<engine::RectTransform> collectionButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::vector<engine::Ref<CollectedCard>> cardPool;  // nine
  std::vector<engine::Ref<OpenBoxMoney>> moneyPool;  // five
  std::int64_t boxPrice = 0;
  std::vector<engine::Ref<CollectedCard>> collectedCards;

  void Init(ChessUpgradeMgr& chessMgr);
  void Show(const std::vector<PuzzlePart>& puzzleParts, std::int64_t price);
  bool IsOpen() const;
  bool CardsOut() const { return _cardsOut; }
  engine::Routine OpenAnimation();
  engine::Routine Hide();

 private:
  bool _cardsOut = false;
  std::vector<PuzzlePart> _parts;
};

}  // namespace progression
