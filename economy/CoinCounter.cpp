#include "economy/CoinCounter.h"

#include <charconv>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Label.h"
#include "shell/wallet/ResourcesMgr.h"

namespace economy {

void CoinCounter::Init() {
  shell::ResourcesMgr* wallet = shell::ResourcesMgr::Agent.Get();
  if (!wallet) return;
  if (coinsText) coinsText->SetText(std::to_string(wallet->Get(shell::ResourceType::Coins)));
  if (_subscription) wallet->OnResourceChanged.Unsubscribe(_subscription);
  const engine::Ref<CoinCounter> self(this);
  _subscription =
      wallet->OnResourceChanged.Subscribe([self](shell::ResourceType type, const std::string&, int value) {
        if (self && type == shell::ResourceType::Coins) self->UpdateCoins(value);
      });
}

void CoinCounter::OnDestroy() {
  if (_subscription && shell::ResourcesMgr::Agent)
    shell::ResourcesMgr::Agent->OnResourceChanged.Unsubscribe(_subscription);
}

void CoinCounter::UpdateCoins(int value) {
  gameObject().SetActive(true);
  if (_count.running()) StopRoutine(_count);
  if (!gameObject().activeInHierarchy()) {
    // Behind a hidden screen there is nothing to watch: show the balance at once.
    if (coinsText) coinsText->SetText(std::to_string(value));
    return;
  }
  _count = StartRoutine(CountTo(value));
}

engine::Routine CoinCounter::CountTo(int value) {
  if (!coinsText) co_return;
  engine::Tweens::Kill(coinsText.Get());
  const std::string shown = coinsText->text();
  std::int64_t from = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), from);
  co_await engine::DoCounter(*coinsText, from, value, CountSeconds,
                             [](std::int64_t v) { return std::to_string(v); });
  co_await engine::NextFrame();
}

}  // namespace economy
