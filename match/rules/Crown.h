#pragma once

#include <cstdint>

namespace match::rules {

// The crown marks the side ahead. Equal tracked values give it to the
// opponent, at the start of the loop and after every move.
class Crown {
 public:
  // Who answers a change of lead with a slap (bot matches only).
  enum class Slap { None, PlayerSlapsBot, BotSlapsPlayer };

  struct Change {
    bool moved = false;  // SetLeader on both seats is due
    bool toPlayer = false;
    Slap slap = Slap::None;
  };

  static bool PlayerLeads(std::int64_t player, std::int64_t opponent) { return opponent < player; }

  // The start of the turn loop: the crown appears at once on the leader.
  void Start(std::int64_t player, std::int64_t opponent);
  // The base rule after a move: the crown moves only when the lead changed sides.
  Change Update(std::int64_t player, std::int64_t opponent);
  // The bot match's rule: the player retaking the lead from a bot that was
  // strictly ahead slaps it (the crown goes to the player even if already
  // there); the bot taking or tying the lead slaps the player.
  Change UpdateBotMatch(std::int64_t player, std::int64_t opponent);

  bool CupOnPlayerSide() const { return cupOnPlayerSide_; }
  bool BotWasStrictlyAhead() const { return botWasStrictlyAhead_; }

 private:
  bool cupOnPlayerSide_ = true;
  bool botWasStrictlyAhead_ = false;
};

}  // namespace match::rules
