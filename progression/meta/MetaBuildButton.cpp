/*
 * Connects the build button to MetaMgr's StartBuilding, looking the manager up in the world when
 * none was set.
 */
#include "progression/meta/MetaBuildButton.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "progression/meta/MetaMgr.h"

namespace progression::MetaLevel {

void MetaBuildButton::Awake() { Bind(); }

void MetaBuildButton::Bind() {
  if (!mgr) mgr = world().FindObjectOfType<MetaMgr>(true);
  if (!button) return;
  // Removed first, so a second Bind does not leave the same press connected twice.
  button->onClick.RemoveListeners(this);
  button->onClick.AddListener([this] { OnBuildButtonClicked(); }, this);
}

void MetaBuildButton::OnDestroy() {
  if (button) button->onClick.RemoveListeners(this);
}

void MetaBuildButton::OnBuildButtonClicked() {
  if (mgr) mgr->StartBuilding();
}

}  // namespace progression::MetaLevel
