#pragma once

#include <string>
#include <vector>

#include "engine/render/ShadowQuality.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// How much the desktop front end draws and how often: per world, read and set through
// QualitySettings::Current() (a detached one without a world).
class QualitySettings final : public WorldSystem {
 public:
  static QualitySettings& Current();

  // The named levels, lowest first; the start level is the highest.
  const std::vector<std::string>& names() const { return names_; }
  int qualityLevel() const { return level_; }
  // A level outside the names is refused (logged). applyExpensiveChanges is kept for the
  // front end (it may rebuild resources only when set).
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  bool lastChangeWasExpensive() const { return expensive_; }
  // Frames per second the game asks for; -1 is the platform default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);
  // 0 off, 1 every vertical blank, 2 every second one; kept within 0..4.
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);
  ShadowQuality shadows() const { return shadows_; }
  void SetShadows(ShadowQuality shadows);
  // Negative values are taken as 0.
  float shadowDistance() const { return shadowDistance_; }
  void SetShadowDistance(float distance);
  int changeCount() const { return changeCount_; }

 private:
  std::vector<std::string> names_{"Low", "Medium", "High"};
  int level_ = 2;
  bool expensive_ = false;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  ShadowQuality shadows_ = ShadowQuality::All;
  float shadowDistance_ = 40.0f;
  int changeCount_ = 0;
};

}  // namespace engine
