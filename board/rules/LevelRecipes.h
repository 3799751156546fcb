#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "board/rules/LevelSO.h"

namespace board {

// The per-level recipes in level order, checked to fit the board: never empty,
// and no recipe asks for more centers than there are. Only Load and Parse make
// one, so the level builder never reads past either end.
class LevelRecipes {
 public:
  // The levels file: {"levels": [ <recipe>, ... ]}; the last recipe is the
  // online one. Errors name the level (1-based) and the field.
  static base::Result<LevelRecipes> Parse(std::string_view jsonText, std::string_view sourceName);
  static base::Result<LevelRecipes> Load(const std::string& path);
  // A single recipe given on its own (a designer's trial file), used for every level.
  static base::Result<LevelRecipes> ParseSingle(std::string_view jsonText, std::string_view sourceName);
  static base::Result<LevelRecipes> LoadSingle(const std::string& path);
  static base::Result<LevelRecipes> FromList(std::vector<LevelSO> levels, std::string_view sourceName);

  int Count() const { return static_cast<int>(levels_.size()); }
  const LevelSO& At(int index) const { return levels_[index]; }
  const LevelSO& Last() const { return levels_.back(); }
  // The recipe of 0-based level P offline: P's own, or the last one past the end.
  const LevelSO& ForLevel(int playerLevel) const;

 private:
  explicit LevelRecipes(std::vector<LevelSO> levels) : levels_(std::move(levels)) {}
  std::vector<LevelSO> levels_;
};

}  // namespace board
