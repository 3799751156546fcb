/*
 * Shows the won amount as a counter that runs up on one label. Show switches the object on and
 * starts the count without a completion action.
 */
#include "match/results/WinScreen.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Label.h"

namespace match {

std::string WinScreen::Dollars(std::int64_t amount) {
  // If the formatter gives no value, the plain digits are shown, so 12500 would read "12500$".
  return engine::NumberFormat::Format(amount, "N0", engine::Culture::Invariant())
             .value_or(std::to_string(amount)) +
         "$";
}

void WinScreen::Show(std::int64_t score) {
  gameObject().SetActive(true);
  StartDollarCounterWithDoCounter(score, {});
}

void WinScreen::StartDollarCounterWithDoCounter(std::int64_t score, std::function<void()> onComplete) {
  // Without a label there is nothing to count, and the action runs immediately.
  if (!scoreText) {
    if (onComplete) onComplete();
    return;
  }
  engine::Tweens::Kill(scoreText.Get());  // a count still running from an earlier show
  // Written now because the counter itself starts only after CountDelay.
  scoreText->SetText(Dollars(1));
  engine::DoCounter(*scoreText, 1, score, CountSeconds, &Dollars)
      .SetDelay(CountDelay)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void WinScreen::RemapReferences(const engine::CloneMap& map) { map.Remap(scoreText); }

}  // namespace match
