#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace progression {

class ChessUpgradeMgr;
class GiftBox;

// The buy menu: the tutorial box alone while the first-run tutorial is
// pending, else the three boxes for sale.
class BuyBoxMgr : public engine::Component {
 public:
  std::vector<engine::Ref<GiftBox>> giftBoxes;  // 0: the tutorial box, 1-3: for sale
  std::vector<engine::Ref<engine::GameObject>> giftBoxSeparators;
  engine::Ref<engine::RectTransform> buyBoxMenu;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Label> moneyText;
  std::int64_t money = 0;

  void Init(ChessUpgradeMgr& chessUpgradeMgr);
  void Show(bool isTutorial);
  void Hide();
  bool IsOpen() const;
};

}  // namespace progression
