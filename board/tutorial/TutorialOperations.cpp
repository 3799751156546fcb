/*
 * Explains an operation and its strength band in a popup, once per pair. ShowTutorial looks up the
 * texts and range with GetValuesForTutorial, leaves if the pair is already saved as seen, and
 * otherwise fills the labels and plays the opening in timed stages. The close button's handler
 * then saves the pair through PassTutorial and calls CloseTutorial. The band found in the lookup
 * is part of the saved key, so the lookup has to come before the seen check.
 */
#include "board/tutorial/TutorialOperations.h"

#include <algorithm>
#include <cstdint>

#include "board/rules/ValueText.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "shell/localisation/Localization.h"

namespace board {

std::string TutorialOperations::PrefKey(OperationType operationType, CenterStrength centerStrength) {
  // The key is how a seen pair is found again in the player's saved values. Changing the prefix or
  // either ToString text would make popups already seen appear once more.
  return "NeedToShowTutorial_" + std::string(ToString(operationType)) + std::string(ToString(centerStrength));
}

bool TutorialOperations::NeedToShowTutorial(OperationType operationType, CenterStrength centerStrength) {
  // A pair never saved reads as the default 0 and needs showing; PassTutorial stores 1 for seen.
  return engine::PlayerPrefs::GetInt(PrefKey(operationType, centerStrength), 0) == 0;
}

void TutorialOperations::PassTutorial(OperationType operationType, CenterStrength centerStrength) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  engine::PlayerPrefs::SetInt(PrefKey(operationType, centerStrength), 1).IgnoreError();
  (void)engine::PlayerPrefs::Save();
}

TutorialOperations::TutorialValues TutorialOperations::GetValuesForTutorial(OperationType operationType,
                                                                            float centerValue) const {
  TutorialValues values;
  if (!operationSO) return values;
  const auto found =
      std::find_if(operationSO->Operations.begin(), operationSO->Operations.end(),
                   [operationType](const Operation& o) { return o.OperationType == operationType; });
  // Without data for the operation the defaults are returned: band Low, range 0 to 0 and empty
  // texts.
  if (found == operationSO->Operations.end()) return values;
  values.icon = found->operationIcon;
  values.generalText = operationSO->GetLocalizedCommonText(*found);
  for (const OperationSettings& band : found->OperationSettings) {
    // Both ends belong to the band and the first match wins, so with bands 10 to 25 and 25 to 50 a
    // value of 25 takes the first. If no band matches, the icon and general text are still
    // returned.
    if (static_cast<float>(band.minRange) > centerValue || centerValue > static_cast<float>(band.maxRange))
      continue;
    values.minimum = band.minRange;
    values.maximum = band.maxRange;
    values.band = band.centerStrength;
    values.bandText = operationSO->GetLocalizedTutorialText(band);
    values.color = band.operationColor;
    break;
  }
  return values;
}

float TutorialOperations::BarFill(float centerValue, int minimum, int maximum) {
  // Equal ends would make the division below divide by zero.
  if (maximum <= minimum) return centerValue >= static_cast<float>(minimum) ? 1.0f : 0.0f;
  // In a band of 10 to 25, a value of 16 gives 6 / 15 = 0.4; values outside the band stop at 0 or
  // 1.
  return std::clamp((centerValue - static_cast<float>(minimum)) / static_cast<float>(maximum - minimum), 0.0f,
                    1.0f);
}

void TutorialOperations::FillLabels(OperationType operationType, const TutorialValues& values) {
  const std::string minimum = std::to_string(values.minimum);
  const std::string maximum = std::to_string(values.maximum);
  std::string low, high, eachKey;
  switch (operationType) {
    case OperationType::Add:
      low = "+" + minimum + "$", high = "+" + maximum + "$";
      // ExtraHigh has its own text, and ShowTutorial hides the range bar for that band.
      eachKey = values.band == CenterStrength::ExtraHigh ? "Tutorial.GetPoints" : "Tutorial.GetCertainPoints";
      break;
    case OperationType::Multiply:
      low = "x" + minimum, high = "x" + maximum;
      eachKey = values.band == CenterStrength::ExtraHigh ? "Tutorial.GetPoints" : "Tutorial.GetCertainPoints";
      break;
    case OperationType::Divide:
      low = "÷" + minimum, high = "÷" + maximum, eachKey = "Tutorial.ReduceScore";
      break;
    case OperationType::Steal:
      low = minimum + "%", high = maximum + "%", eachKey = "Tutorial.StealScore";
      break;
    case OperationType::AdditionalMove:
    case OperationType::AdditionalChess:
      // These operations have no range to write, so the labels keep what they held.
      return;
  }
  if (minRangeText) minRangeText->SetText(low);
  if (maxRangeText) maxRangeText->SetText(high);
  // The counter starts at 1, written as it will count.
  if (currentValueText)
    currentValueText->SetText(SignedValueText(operationType, "1", ValueTextPlace::Explainer));
  if (foreachOneYouCollectedText)
    foreachOneYouCollectedText->SetText(shell::Localization::GetTranslation(eachKey));
}

engine::Routine TutorialOperations::ShowTutorial(OperationType operationType, float centerValue) {
  const engine::Ref<TutorialOperations> self(this);
  const TutorialValues values = GetValuesForTutorial(operationType, centerValue);
  if (!NeedToShowTutorial(operationType, values.band)) co_return;
  if (progressBarObj) progressBarObj->SetActive(values.band != CenterStrength::ExtraHigh);
  FillLabels(operationType, values);
  if (tutorialTxt) tutorialTxt->SetText(values.bandText);
  if (tutorialImg) {
    tutorialImg->SetSprite(values.icon);
    tutorialImg->SetColor(values.color);
  }
  if (commonTutorialText) commonTutorialText->SetText(values.generalText);
  isShowing = true;
  const float fill = BarFill(centerValue, values.minimum, values.maximum);
  gameObject().SetActive(true);
  // The bar, the alpha and the button's scale start from zero, so the tweens below have something
  // to grow from.
  if (progressBar) progressBar->SetFillAmount(0.0f);
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  if (tutorialTxt) tutorialTxt->gameObject().SetActive(true);
  if (closeBtn) closeBtn->transform().SetLocalScale(engine::Vector3::zero());
  if (canvasGroup) engine::DoFade(*canvasGroup, 1.0f, 0.3f);
  co_await engine::Wait(0.5f);
  // The component may be destroyed during the wait, so self is checked before any member is
  // touched.
  if (!self) co_return;

  if (tutorialImg) engine::DoScale(tutorialImg->transform(), 1.3f, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
  if (progressBar) engine::DoFillAmount(*progressBar, fill, 1.0f);
  if (currentValueText) {
    engine::DoScale(currentValueText->transform(), 1.3f, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
    // The cast drops the fraction, so 12.7 counts from 1 up to 12.
    engine::DoCounter(
        *currentValueText, 1, static_cast<std::int64_t>(centerValue), 1.0f, [operationType](std::int64_t n) {
          return SignedValueText(operationType,
                                 engine::NumberFormat::ToString(static_cast<long long>(n), "N0"),
                                 ValueTextPlace::Explainer);
        });
  }
  // The bar and counter run for 1 second, so the button starts to appear while they are still
  // halfway.
  co_await engine::Wait(0.5f);
  if (!self || !closeBtn) co_return;

  engine::DoScale(closeBtn->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
  const CenterStrength band = values.band;
  // The pair is saved only on this click, so a popup that goes away without it is shown again next
  // time. The band is captured because the handler runs after this routine has ended.
  closeBtn->onClick.AddListener([self, operationType, band] {
    if (!self) return;
    PassTutorial(operationType, band);
    self->CloseTutorial();
  });
}

void TutorialOperations::CloseTutorial() {
  // Cleared at once, before the 0.3 second fade, so whoever waits on isShowing does not wait for
  // the fade.
  isShowing = false;
  // Without this the next showing would add a second handler, and one click would also save the
  // earlier pair.
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  const engine::Ref<engine::GameObject> popup(&gameObject());
  if (!canvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  engine::DoFade(*canvasGroup, 0.0f, 0.3f).OnComplete([popup] {
    if (popup) popup->SetActive(false);
  });
}

void TutorialOperations::RemapReferences(const engine::CloneMap& map) {
  // Pointers to the members are listed so that Remap changes the labels themselves and not copies.
  for (auto* label : {&tutorialTxt, &minRangeText, &maxRangeText, &currentValueText, &commonTutorialText,
                      &foreachOneYouCollectedText})
    map.Remap(*label);
  map.Remap(canvasGroup);
  map.Remap(tutorialImg);
  map.Remap(progressBar);
  map.Remap(closeBtn);
  map.Remap(progressBarObj);
}

}  // namespace board
