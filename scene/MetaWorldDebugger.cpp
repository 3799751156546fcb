/*
 * Adds a debug checkbox that switches the new meta in the running scene.
 */
#include "scene/MetaWorldDebugger.h"

#include "platform/DebugScreen.h"
#include "progression/MetaWorldMgr.h"
#include "shell/GameSystem.h"

namespace scene {

void MetaWorldDebugger::SetupScreen(platform::debugger::Screen& screen) {
  screen.CheckboxButton("New meta: the world map on the first tab", [](bool ticked) { SetNewMeta(ticked); });
}

// Init is called only while the world manager has no Agent. Turning the switch off just clears the
// flag.
void MetaWorldDebugger::SetNewMeta(bool enabled) {
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root) return;
  root->IsNewMetaEnabled = enabled;
  if (enabled && root->MetaWorldMgr && !progression::MetaWorldMgr::Agent) root->MetaWorldMgr->Init();
}

}  // namespace scene
