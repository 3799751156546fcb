/*
 * Tracks which side holds the crown by comparing the two stacks after each move, with Start
 * setting the state the later calls compare against.
 */
#include "match/rules/Crown.h"

namespace match::rules {

void Crown::Start(std::int64_t player, std::int64_t opponent) {
  cupOnPlayerSide_ = PlayerLeads(player, opponent);
  botWasStrictlyAhead_ = player < opponent;
}

Crown::Change Crown::Update(std::int64_t player, std::int64_t opponent) {
  const bool playerLeads = PlayerLeads(player, opponent);
  if (playerLeads == cupOnPlayerSide_) return {};
  cupOnPlayerSide_ = playerLeads;
  return {true, playerLeads, Slap::None};
}

Crown::Change Crown::UpdateBotMatch(std::int64_t player, std::int64_t opponent) {
  Change change;
  // Tested before the plain move: from 10:20 to 30:20 slaps, while from a 20:20 tie to 30:20 the
  // crown moves without one.
  if (player > opponent && botWasStrictlyAhead_) {
    change = {true, true, Slap::PlayerSlapsBot};
  } else if (player > opponent && !cupOnPlayerSide_) {
    change = {true, true, Slap::None};
  } else if (player <= opponent && cupOnPlayerSide_) {
    change = {true, false, Slap::BotSlapsPlayer};
  }
  if (change.moved) cupOnPlayerSide_ = change.toPlayer;
  // Refreshed last, because the tests above need the lead before this move.
  botWasStrictlyAhead_ = player < opponent;
  return change;
}

}  // namespace match::rules
