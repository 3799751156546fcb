/*
 * Switches an icon between its locked and opened pictures and scales the whole icon with them, so
 * it can be locked again just as it was opened.
 */
#include "match/slaps/SlapsCountContent.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"

namespace match {

void SlapsCountContent::Init(bool isComplete) {
  if (contentLocked) contentLocked->SetActive(!isComplete);
  if (contentOpened) contentOpened->SetActive(isComplete);
  const float scale = isComplete ? kOpenedScale : 1.0f;
  transform().SetLocalScale({scale, scale, scale});
}

void SlapsCountContent::RemapReferences(const engine::CloneMap& map) {
  map.Remap(contentLocked);
  map.Remap(contentOpened);
}

}  // namespace match
