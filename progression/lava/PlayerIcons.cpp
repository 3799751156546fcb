/*
 * Builds the shared default tables of sprite ids once, on first use, and looks up avatars and
 * frames by index through one bounds-checking helper.
 */
#include "progression/lava/PlayerIcons.h"

#include "progression/rules/ProfileRules.h"

namespace progression::LavaChallenge::PlayerIcon {
namespace {

// A negative result from ClampIndex means there is no picture. With 12 avatars, index 20 gives the
// last, avatar_11.
std::string At(const std::vector<std::string>& table, int index) {
  const int at = ProfileRules::ClampIndex(index, static_cast<int>(table.size()));
  return at < 0 ? std::string() : table[static_cast<std::size_t>(at)];
}

PlayerIcons Make() {
  PlayerIcons icons;
  for (int i = 0; i < 12; ++i) icons.PlayerIconsSprites.push_back("avatar_" + std::to_string(i));
  for (int i = 0; i < 6; ++i) icons.PlayerIconBackSprites.push_back("avatar_frame_" + std::to_string(i));
  return icons;
}

}  // namespace

const PlayerIcons& PlayerIcons::Defaults() {
  static const PlayerIcons icons = Make();
  return icons;
}

std::string PlayerIcons::Avatar(int index) const { return At(PlayerIconsSprites, index); }

std::string PlayerIcons::Frame(int index) const { return At(PlayerIconBackSprites, index); }

}  // namespace progression::LavaChallenge::PlayerIcon
