/*
 * Fills in a card for an opened box and leaves it at zero scale, so whoever shows it must scale it
 * up.
 */
#include "progression/cards/CollectedCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "progression/rules/GiftBoxSettings.h"

namespace progression {

std::string CollectedCard::Picture(board::ChessType chessType) {
  std::string name = ChessTypeName(chessType);
  // Only A to Z are lowered: a kind named "Knight" gives "card_knight".
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return "card_" + name;
}

void CollectedCard::Init(board::ChessType chessType, bool isNew, const std::string& partSprite) {
  IsNew = isNew;
  if (backGround) backGround->SetSprite(Picture(chessType));
  if (newText) newText->SetActive(isNew);
  if (dublicateText) dublicateText->SetActive(!isNew);
  if (puzzleImage) puzzleImage->SetSprite(partSprite);
  for (std::size_t i = 0; i < activeStars.size(); ++i) {
    // At most one star object stays on, the one at the kind's numeric value.
    if (activeStars[i]) activeStars[i]->SetActive(i == static_cast<std::size_t>(chessType));
  }
  transform().SetLocalScale(engine::Vector3::zero());
  if (trail) trail->SetActive(false);
}

}  // namespace progression
