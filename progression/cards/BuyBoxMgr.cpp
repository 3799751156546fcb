#include "progression/cards/BuyBoxMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/GiftBox.h"
#include "progression/cards/SelectBuyTypeMenu.h"

namespace progression {

void BuyBoxMgr::Init(ChessUpgradeMgr& chessUpgradeMgr) {
  for (auto& box : giftBoxes) {
    if (box) box->Init();
  }
  if (closeBtn) {
    closeBtn->onClick.RemoveListeners(this);
    const engine::Ref<ChessUpgradeMgr> mgr(&chessUpgradeMgr);
    closeBtn->onClick.AddListener(
        [mgr] {
          if (mgr) mgr->HideBuyMenu();
        },
        this);
  }
  if (SelectBuyTypeMenu* menu = gameObject().GetComponentInChildren<SelectBuyTypeMenu>(true)) menu->Init();
  gameObject().SetActive(false);
}

void BuyBoxMgr::Show(bool isTutorial) {
  gameObject().SetActive(true);
  money = match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0;
  if (moneyText) moneyText->SetText("$" + engine::NumberFormat::ToString(money, "N0"));
  if (buyBoxMenu) {
    engine::Tweens::Kill(buyBoxMenu.Get());
    buyBoxMenu->SetAnchoredPosition({0, -3000});
    engine::DoAnchorPosY(*buyBoxMenu, -200, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(buyBoxMenu.Get());
  }
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    if (!giftBoxes[i]) continue;
    giftBoxes[i]->gameObject().SetActive(isTutorial ? i == 0 : i > 0);
    giftBoxes[i]->Refresh();
  }
  for (std::size_t i = 0; i < giftBoxSeparators.size(); ++i) {
    if (giftBoxSeparators[i]) giftBoxSeparators[i]->SetActive(isTutorial ? i == 0 : i > 0);
  }
  if (closeBtn) closeBtn->gameObject().SetActive(!isTutorial);
}

void BuyBoxMgr::Hide() {
  if (!buyBoxMenu) {
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens::Kill(buyBoxMenu.Get());
  const engine::Ref<BuyBoxMgr> self(this);
  engine::DoAnchorPosY(*buyBoxMenu, -3000, 0.5f)
      .SetEase(engine::Ease::InBack)
      .SetTarget(buyBoxMenu.Get())
      .AddEndListener([self] {
        if (self) self->gameObject().SetActive(false);
      });
}

bool BuyBoxMgr::IsOpen() const { return gameObject().activeSelf(); }

}  // namespace progression
