// The slaps of a seat (declared with the seat in match/Player.h).
#include <utility>

#include "match/Player.h"
#include "match/slaps/MegaSlap.h"
#include "match/slaps/SlapPlan.h"
#include "match/slaps/SlapSequence.h"

namespace match {

engine::Routine Player::SlapOpponent(Player& opponent, Action callback) {
  // The side is read from where the slapper's figure stands at the time of the call: z = -5 gives
  // the Common form, z = 5 the BotSide form. The rest of the scene is read later, when the
  // sequence first runs.
  const SlapPlan plan = SlapPlan::Single(SlapSequence::OnPlayerSide(*this));
  return SlapSequence::Run(SlapSequence(*this, opponent, plan, std::move(callback)));
}

engine::Routine Player::Slap3OpponentInGame(Player& opponent, Action callback) {
  // On the bot's side this plan ends at once, so the callback is not called there; a caller must
  // not count on it in order to go on.
  return SlapSequence::Run(SlapSequence(*this, opponent, SlapPlan::TripleInGame(), std::move(callback)));
}

engine::Routine Player::Slap1Opponent(Player& opponent) {
  // Nothing is called back after a won match, and the camera keeps its slap view.
  return SlapSequence::Run(SlapSequence(*this, opponent, SlapPlan::PostWin(1)));
}

engine::Routine Player::Slap2Opponent(Player& opponent) {
  return SlapSequence::Run(SlapSequence(*this, opponent, SlapPlan::PostWin(2)));
}

engine::Routine Player::Slap3Opponent(Player& opponent) {
  return SlapSequence::Run(SlapSequence(*this, opponent, SlapPlan::PostWin(3)));
}

engine::Routine Player::Slap4Opponent(Player& opponent) {
  return SlapSequence::Run(SlapSequence(*this, opponent, SlapPlan::PostWin(4)));
}

engine::Routine Player::MegaSlapOpponent(FinalCharacterMgr& characterMgr, int slapLevel) {
  return MegaSlap::Run(*this, characterMgr, slapLevel);
}

}  // namespace match
