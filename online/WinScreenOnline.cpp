#include "online/WinScreenOnline.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/results/FinishButton.h"
#include "online/OnlineMatchBooking.h"
#include "online/RatingMgr.h"
#include "online/ResultBadge.h"
#include "online/StatsVisual.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace online {

WinScreenOnline& WinScreenOnline::Build(engine::World& world, engine::Transform& parent) {
  using shell::SceneKit;
  engine::GameObject& root = SceneKit::Panel(world, "WinScreen", parent);
  auto& screen = root.AddComponent<WinScreenOnline>();
  engine::Label& title =
      SceneKit::TranslatedText(world, "Title", root.transform(), "Ui.result.youwin", {0, 650});
  static_cast<engine::RectTransform&>(title.transform()).SetSizeDelta({1100, 260});
  title.SetBold(true);
  title.SetFontSize(180);
  title.autoSize = true;
  title.maxFontSize = 180;
  title.minFontSize = 80;
  title.raycastTarget = false;
  screen.statsVisual = &BuildResultBadge(world, root.transform(), {0, 300});
  engine::Label& score = SceneKit::Text(world, "Score", root.transform(), "0$", {0, -20});
  static_cast<engine::RectTransform&>(score.transform()).SetSizeDelta({1100, 200});
  score.SetFontSize(130);
  score.raycastTarget = false;
  screen.scoreText = &score;
  engine::Button& button =
      shell::Styled(SceneKit::TranslatedButton(world, "FinishButton", root.transform(), "Ui.result.continue",
                                               {0, -600}, {600, 160}),
                    shell::UiStyle::Proceed);
  button.gameObject().AddComponent<match::FinishButton>();
  screen.continueButton = &button.gameObject();
  SceneKit::Hidden(root);
  return screen;
}

void WinScreenOnline::Show(std::int64_t score) {
  gameObject().SetActive(true);
  // Recorded before anything is shown: a game that ends during the show keeps the win.
  const OnlineMatchBooking::Booked booked = OnlineMatchBooking::BookWin(score);
  _badgeApplied = false;
  if (statsVisual) statsVisual->Apply({booked.rating.From, booked.rating.From, false});
  if (scoreText) {
    engine::Tweens::Kill(scoreText.Get());
    scoreText->SetAlpha(0.0f);
    scoreText->SetText("0$");
  }
  if (continueButton) continueButton->SetActive(false);
  _score = score;
  engine::Log::Info(std::to_string(booked.rating.From.TotalPoints));
  DropBadgeIn(booked.rating);
  if (scoreText) {
    const engine::Ref<WinScreenOnline> self(this);
    engine::DoFade(*scoreText, 1.0f, MoneyFadeSeconds).SetDelay(MoneyFadeDelay).OnComplete([self] {
      if (self) self->UpdateCounter();
    });
  } else {
    UpdateCounter();
  }
}

void WinScreenOnline::DropBadgeIn(const RatingTransition& win) {
  if (!statsVisual) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(&statsVisual->transform());
  const engine::Ref<WinScreenOnline> self(this);
  auto apply = [self, win] {
    if (!self || !self->statsVisual) return;
    self->_badgeApplied = true;
    engine::Log::Info(std::to_string(win.From.TotalPoints));
    self->statsVisual->Apply({win.From, win.To, true});
    engine::Log::Info(std::to_string(win.To.TotalPoints));
  };
  if (!rect) {
    apply();
    return;
  }
  engine::Tweens::Kill(rect);
  if (!_badgeRestY) _badgeRestY = rect->anchoredPosition().y;
  const float restY = *_badgeRestY;
  rect->SetAnchoredPosition({0.0f, BadgeLift});
  engine::DoAnchorPosY(*rect, restY, BadgeDropSeconds).SetDelay(BadgeDelay).OnComplete(apply);
}

void WinScreenOnline::UpdateCounter() {
  const engine::Ref<engine::GameObject> button = continueButton;
  StartDollarCounterWithDoCounter(_score, [button] {
    if (button) button->SetActive(true);
  });
}

void WinScreenOnline::StartDollarCounterWithDoCounter(std::int64_t score, std::function<void()> onComplete) {
  if (!scoreText) {
    if (onComplete) onComplete();
    return;
  }
  scoreText->SetText(Dollars(1));
  engine::DoCounter(*scoreText, 1, score, CountSeconds, &Dollars)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void WinScreenOnline::RemapReferences(const engine::CloneMap& map) {
  match::WinScreen::RemapReferences(map);
  map.Remap(continueButton);
  map.Remap(statsVisual);
}

}  // namespace online
