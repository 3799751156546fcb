/*
 * Shows the banner in one of its states. Init and the Show methods each choose a colour and a
 * translation key, and Set applies them and activates the object, so any of them brings the banner
 * back after Hide.
 */
#include "match/screens/RPSActionTextContainer.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Translator.h"

namespace match {

void RPSActionTextContainer::Init() { Set(initColor, WinnerGoesFirstKey); }
void RPSActionTextContainer::ShowDraw() { Set(initColor, DrawKey); }
void RPSActionTextContainer::ShowWin() { Set(winColor, YouGoFirstKey); }
void RPSActionTextContainer::ShowLose() { Set(loseColor, OpponentGoesFirstKey); }
void RPSActionTextContainer::Hide() { gameObject().SetActive(false); }

void RPSActionTextContainer::Set(engine::Color color, const char* key) {
  gameObject().SetActive(true);
  if (container) container->SetColor(color);
  // The colour is already applied, so a banner without a label still changes with the result.
  if (!actionText) return;
  // Through the label's translator, so a change of language reaches the banner on screen.
  if (auto* translator = actionText->GetComponent<shell::Translator>()) {
    // The key has to be stored first, because Translate is not given one here.
    translator->key = key;
    translator->Translate({});
  } else {
    actionText->SetText(shell::SceneServices::Translate(key));
  }
}

void RPSActionTextContainer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(actionText);
  map.Remap(container);
}

}  // namespace match
