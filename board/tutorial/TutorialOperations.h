#pragma once

#include <memory>
#include <string>

#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"
#include "board/tutorial/OperationSO.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace board {

// The operation explainer: a popup shown the first time the player puts a
// piece on a center of an operation and strength band. It shows the
// operation's icon and explanations, the band's range on a bar and the
// center's value counting up; closing it saves the pair as seen.
//
// States: hidden -> shown (isShowing; the placing seat waits) -> closed by its
// button (saved under "NeedToShowTutorial_" + operation + band).
class TutorialOperations : public engine::Component {
 public:
  engine::Ref<engine::Label> tutorialTxt;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> tutorialImg;
  engine::Ref<engine::Label> minRangeText;
  engine::Ref<engine::Label> maxRangeText;
  engine::Ref<engine::Label> currentValueText;
  engine::Ref<engine::Label> commonTutorialText;
  engine::Ref<engine::Label> foreachOneYouCollectedText;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Button> closeBtn;
  bool isShowing = false;
  std::shared_ptr<const OperationSO> operationSO;
  engine::Ref<engine::GameObject> progressBarObj;

  // What the explainer shows for an operation and a center's value.
  struct TutorialValues {
    CenterStrength band = CenterStrength::Low;
    int minimum = 0;
    int maximum = 0;
    std::string icon;
    std::string bandText;
    engine::Color color = engine::Color::white();
    std::string generalText;
  };

  static std::string PrefKey(OperationType operationType, CenterStrength centerStrength);
  static bool NeedToShowTutorial(OperationType operationType, CenterStrength centerStrength);
  static void PassTutorial(OperationType operationType, CenterStrength centerStrength);

  TutorialValues GetValuesForTutorial(OperationType operationType, float centerValue) const;
  // Shows the popup for an unseen pair (isShowing is set before the first
  // wait); ends at once for a seen one.
  engine::Routine ShowTutorial(OperationType operationType, float centerValue);
  void CloseTutorial();

  // Where the bar fills to: the value's place in the band; a band of one value
  // is full once the value reaches it.
  static float BarFill(float centerValue, int minimum, int maximum);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void FillLabels(OperationType operationType, const TutorialValues& values);
};

namespace GamePlay {
// A separate, empty component type of the same name.
class TutorialOperations : public engine::Component {};
}  // namespace GamePlay

}  // namespace board
