/*
 * Turns the typed text into a level number and, once that and the running world are checked, asks
 * the world to load a scene holding just that board.
 */
#include "board/build/BoardDebug.h"

#include <charconv>

#include "board/build/BoardScene.h"
#include "engine/scene/World.h"

namespace board {

std::string BoardDebug::OpenBoard(const std::string& levelText) {
  int level = 0;
  const auto [end, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
  // Text left over after the number is refused too, so "12a" fails, as do an empty entry and 0.
  if (error != std::errc{} || end != levelText.data() + levelText.size() || level < 1)
    return "The level is a whole number from 1";
  engine::World* world = engine::World::Current();
  if (!world) return "No scene is running";
  world->LoadScene([level](engine::World& w) { BoardScene::Open(w, {.level = level}); });
  return {};
}

}  // namespace board
