#pragma once

#include <string_view>
#include <vector>

#include "base/Result.h"
#include "board/tutorial/TutorialLevel.h"

namespace board {

// The tutorial levels file: {"Levels": [{"Level": 1, "NeedToMoveDown": false,
// "Parts": [{"Text": "...", "StartNode": [q, r, s], "EndNode": [q, r, s]}, ...]}]}.
// Errors name the file and the field; every listed level needs two steps.
struct TutorialLevelsFile {
  static constexpr std::string_view DefaultName = "tutorial.json";

  static base::Result<std::vector<TutorialLevel>> Parse(std::string_view jsonText,
                                                        std::string_view sourceName);
  // From the game's assets.
  static base::Result<std::vector<TutorialLevel>> Load(std::string_view name = DefaultName);
};

}  // namespace board
