/*
 * Fills in the values that tell one kind of slap from another, which the slap sequence then plays
 * without knowing the kind. Each plan starts from the defaults in the struct and overwrites what
 * differs. The length of the reaction list is also the number of hits, so its parity decides on
 * which side the hand ends.
 */
#include "match/slaps/SlapPlan.h"

namespace match {

SlapPlan SlapPlan::Single(bool fromPlayerSide) {
  SlapPlan plan;
  plan.form = fromPlayerSide ? Form::Common : Form::BotSide;
  plan.approachTime = 0.35f;
  plan.windUpTime = 0.1f;
  plan.hitTime = 0.15f;
  plan.returnTime = 0.4f;
  plan.leftReactions = {true};
  plan.particles = false;
  // From the player's side the camera looks up at the slapped figure; from
  // the bot's it slides aside to leave the hand in view.
  plan.cameraTurn = fromPlayerSide ? engine::Vector3{-35.0f, 0.0f, 0.0f} : engine::Vector3{};
  plan.cameraShift = fromPlayerSide ? engine::Vector3{} : engine::Vector3{1.5f, 0.0f, 0.0f};
  plan.cameraReturns = true;
  // Both seats make the single slap; the other plans keep the default and do nothing on the bot's
  // side.
  plan.playerSideOnly = false;
  return plan;
}

SlapPlan SlapPlan::TripleInGame() {
  SlapPlan plan;
  plan.leftReactions = {true, false, true};
  plan.redness = 0.1f;
  plan.finale = Finale::Shake;
  plan.cameraTurn = {-35.0f, 0.0f, 0.0f};
  plan.cameraReturns = true;
  plan.unshakeAfter = 1.5f;
  return plan;
}

SlapPlan SlapPlan::PostWin(int kind) {
  SlapPlan plan;
  plan.redness = 0.1f;
  switch (kind) {
    case 1:
      plan.form = Form::Mirrored;
      plan.leftReactions = {false};
      plan.redness = 0.05f;
      plan.finale = Finale::Laugh;
      break;
    case 2:
      plan.leftReactions = {true, false};
      plan.finale = Finale::Spit;
      break;
    case 3:
      plan.leftReactions = {true, false, true};
      plan.finale = Finale::Shake;
      break;
    // Any kind but 1, 2 and 3 lands here, so 0 or 9 would also give five hits and a fall.
    default:
      plan.leftReactions = {true, false, true, false, true};
      plan.finale = Finale::Fall;
      break;
  }
  return plan;
}

}  // namespace match
