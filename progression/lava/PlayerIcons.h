#pragma once

#include <string>
#include <vector>

namespace progression::LavaChallenge::PlayerIcon {

// The avatar and frame pictures (sprite ids) the profile offers and the lava
// challenge draws its players from; saved choices are indexes into them.
struct PlayerIcons {
  std::vector<std::string> PlayerIconsSprites;
  std::vector<std::string> PlayerIconBackSprites;

  // The pictures the game ships with.
  static const PlayerIcons& Defaults();

  // The picture at a saved index, clamped into the table; empty for none (-1) or
  // an empty table.
  std::string Avatar(int index) const;
  std::string Frame(int index) const;
};

}  // namespace progression::LavaChallenge::PlayerIcon
