#include "online/BetToggle.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "match/ScoreMgr.h"
#include "online/StakeText.h"
#include "online/rules/OnlineMenuRules.h"
#include "shell/SceneServices.h"

namespace online {

namespace {

void Write(engine::Label* label, const char* key, std::int64_t amount) {
  if (label)
    label->SetText(engine::TextFormat::Format(shell::SceneServices::Translate(key), FormatNumber(amount)));
}

}  // namespace

std::int64_t BetToggle::FreeCash() {
  return match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0;
}

void BetToggle::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  const engine::Ref<BetToggle> self(this);
  if (_button)
    _button->onClick.AddListener([self] {
      if (self) self->SetStake();
    });
  Write(betText.Get(), "online.bet", Stake());
  Write(winText.Get(), "online.win", 2 * Stake());
  Write(noMoneyText.Get(), "online.earn_more", Stake());
}

void BetToggle::SetDefault() {
  const StakeButtonLook look = StakeButtonFor(FreeCash(), Stake());
  if (_button) _button->SetInteractable(look.interactable);
  if (_canvasGroup) _canvasGroup->SetAlpha(look.alpha);
  if (canBetRoot) canBetRoot->SetActive(look.canBetShown);
  if (noMoneyRoot) noMoneyRoot->SetActive(look.noMoneyShown);
}

void BetToggle::SetStake() {
  shell::SceneServices::LightHaptic();
  OnClickBet.Raise(*this);
}

void BetToggle::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_canvasGroup);
  map.Remap(canBetRoot);
  map.Remap(noMoneyRoot);
  map.Remap(betText);
  map.Remap(winText);
  map.Remap(noMoneyText);
}

}  // namespace online
