/*
 * Holds the drawing settings of a world and counts their changes, so that a reader can compare
 * changeCount_ instead of each value.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

QualitySettings& QualitySettings::Current() {
  if (World* world = World::Current()) return world->System<QualitySettings>();
  // Shared by all callers while no world is current; nothing here carries its values over to a
  // world.
  static QualitySettings detached;
  return detached;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  if (level < 0 || level >= static_cast<int>(names_.size())) {
    Log::Warning("no quality level " + std::to_string(level), "Quality");
    return;
  }
  // Recorded even when the level stays the same, in which case the change count does not move.
  expensive_ = applyExpensiveChanges;
  if (level == level_) return;
  level_ = level;
  ++changeCount_;
}

void QualitySettings::SetTargetFrameRate(int fps) {
  // Zero and all negative values become -1, so they compare as one setting.
  const int v = fps <= 0 ? -1 : fps;
  if (v == targetFrameRate_) return;
  targetFrameRate_ = v;
  ++changeCount_;
}

void QualitySettings::SetVSyncCount(int count) {
  const int v = std::clamp(count, 0, 4);
  if (v == vSyncCount_) return;
  vSyncCount_ = v;
  ++changeCount_;
}

void QualitySettings::SetShadows(ShadowQuality shadows) {
  if (shadows == shadows_) return;
  shadows_ = shadows;
  ++changeCount_;
}

void QualitySettings::SetShadowDistance(float distance) {
  const float v = distance > 0.0f ? distance : 0.0f;
  if (v == shadowDistance_) return;
  shadowDistance_ = v;
  ++changeCount_;
}

}  // namespace engine
