/*
 * Fills a row with copies of a template item and switches the row on or off.
 */
#include "scene/LevelMenu.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"

namespace scene::UI::Levels {

// Meant to be called once, as each call adds another five items. With Current() at 7 the labels
// read 8 to 12, because the shown numbers start one above the stored level.
void LevelMenu::Initialize() {
  if (!levelItemTemplate) return;
  const int level = match::LevelMgr::Current();
  for (int i = 0; i < Items; ++i) {
    engine::GameObject& item = world().Instantiate(*levelItemTemplate, &transform());
    item.SetActive(true);
    if (auto* label = item.GetComponentInChildren<engine::Label>(true))
      label->SetText(std::to_string(level + 1 + i));
    if (i == 0 && currentLevelImage) {
      if (auto* image = item.GetComponent<engine::Image>()) image->SetSprite(currentLevelImage->sprite());
    }
    // The last item links to nothing.
    if (i == Items - 1 && item.childCount() > 0) item.child(0).SetActive(false);
  }
}

// onComplete runs before Show returns; an empty one is skipped.
void LevelMenu::Show(std::function<void()> onComplete) {
  gameObject().SetActive(true);
  if (onComplete) onComplete();
}

void LevelMenu::Hide() { gameObject().SetActive(false); }

}  // namespace scene::UI::Levels
