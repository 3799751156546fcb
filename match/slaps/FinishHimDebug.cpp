/*
 * Opens the finish-him meter on demand and logs what the tester chose.
 */
#include "match/slaps/FinishHimDebug.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "match/slaps/FinishHimMgrV2.h"

namespace match {

FinishHimMgrV2& FinishHimDebug::Open(engine::World& world, engine::Transform& canvas, int curGameLevel) {
  // A meter already in the world is reused, and canvas then goes unused; Init runs either way, so
  // each call starts afresh.
  FinishHimMgrV2* meter = world.FindObjectOfType<FinishHimMgrV2>(true);
  if (!meter) meter = &FinishHimMgrV2::Build(world, canvas);
  meter->Init(
      curGameLevel, false, [](int value) { engine::Log::Info("finish him: slap " + std::to_string(value)); },
      [] { engine::Log::Info("finish him: skipped"); });
  return *meter;
}

}  // namespace match
