/*
 * Sells one gift box: it shows the price, enables the button according to the player's free cash
 * and takes the payment. A click goes through OpenBuyMenu, which opens a tutorial box at once or
 * hands SelectBuyTypeMenu a callback; that callback brings the chosen price back to Pay. Pay
 * charges first, then reports the transaction, then swaps the buy menu for the opening screen.
 */
#include "progression/cards/GiftBox.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/cards/SelectBuyTypeMenu.h"
#include "progression/rules/BoxPrice.h"
#include "shell/analytics/ItemTransactionParameters.h"
#include "shell/sdk/QuenlooTavelle.h"

namespace progression {
namespace {

// Without a score manager the cash counts as 0, so callers need no null check of their own.
std::int64_t FreeCash() { return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0; }

}  // namespace

void GiftBox::Init() {
  if (!buyBoxBtn) return;
  buyBoxBtn->onClick.RemoveListeners(this);
  const engine::Ref<GiftBox> self(this);
  buyBoxBtn->onClick.AddListener(
      [self] {
        if (self) self->OpenBuyMenu();
      },
      this);
}

void GiftBox::OnEnable() { Refresh(); }

void GiftBox::Refresh() {
  if (priceText) {
    // The N0 format groups the digits and drops decimals, as in $12,500 where the culture groups
    // with commas.
    priceText->SetText("$" + engine::NumberFormat::ToString(BoxPrice, "N0"));
  }
  if (buyBoxBtn) buyBoxBtn->SetInteractable(BoxPrice::ButtonInteractable(BoxPrice, FreeCash()));
}

void GiftBox::OpenBuyMenu() {
  ChessUpgradeMgr* mgr = ChessUpgradeMgr::Agent;
  if (BoxConfig.boxType == BoxType::Tutorial) {
    // The tutorial box still passes through UseCash, with an amount of 0, but skips the payment
    // menu and the transaction record.
    if (match::ScoreMgr::Agent) match::ScoreMgr::Agent->UseCash(0);
    if (mgr) {
      mgr->ShowOpenBoxMenu(*this);
      mgr->HideBuyMenu();
    }
    return;
  }
  // The button stays off below the threshold; a click that still arrives pays nothing.
  if (!BoxPrice::ButtonInteractable(BoxPrice, FreeCash()) || !SelectBuyTypeMenu::Agent) return;
  const engine::Ref<GiftBox> self(this);
  // The price arrives as an argument because the payment menu may settle on the full or the
  // discounted one; the handle covers a box destroyed while that menu was open.
  SelectBuyTypeMenu::Agent->Show(*this, [self](std::int64_t price) {
    if (self) self->Pay(price);
  });
}

void GiftBox::Pay(std::int64_t price) {
  // The payment menu checked the free cash; a price it could not pay is refused here too.
  if (!match::ScoreMgr::Agent || !BoxPrice::CanPay(price, FreeCash())) return;
  match::ScoreMgr::Agent->UseCash(price);
  shell::ItemTransactionParameters record({shell::ItemNameType::Money, shell::ItemType::soft_currency},
                                          static_cast<double>(price), shell::TransactionType::Out);
  record.level = std::to_string(match::LevelMgr::Current());
  // The amount is already counted in units of money, so one unit costs 1.
  record.unitCost = 1.0;
  // Read after UseCash, so the record carries the balance following the charge, not the one before
  // it.
  record.balance = static_cast<double>(FreeCash());
  record.placement = BoxPrice::Placement(BoxConfig.boxType);
  record.currencyUsed = shell::CurrencyUsed::money;
  shell::QuenlooTavelle::OnItemTransaction(record);
  if (ChessUpgradeMgr* mgr = ChessUpgradeMgr::Agent) {
    mgr->ShowOpenBoxMenu(*this);
    mgr->HideBuyMenu();
  }
}

}  // namespace progression
