#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace match {

// What one slap sequence does, phase by phase: approach -> (callback) ->
// pause -> wind-up -> hits (forward, backhand, forward, ...) -> what follows
// the last hit -> return -> (pause -> unshake). The sequences of a seat differ
// only in these values.
struct SlapPlan {
  // Where the hand swings relative to the slapped body (see SlapGeometry).
  enum class Form { Common, BotSide, Mirrored };
  // The slapped figure's reaction to the last hit, with its voice.
  enum class Finale { None, Laugh, Spit, Shake, Fall };

  Form form = Form::Common;
  float approachTime = 0.7f;
  float pauseTime = 0.15f;
  float windUpTime = 0.2f;
  float hitTime = 0.3f;
  float returnTime = 0.8f;
  // One entry per hit: the face reacts to a slap from the left (true) or
  // from the right.
  std::vector<bool> leftReactions;
  bool particles = true;
  // How much each hit reddens the face; none when 0.
  float redness = 0.0f;
  Finale finale = Finale::None;
  // The camera's slap pose: its start rotation turned by this, its start
  // position moved by `cameraShift` (reached during the hits).
  engine::Vector3 cameraTurn{-10.0f, 0.0f, 0.0f};
  engine::Vector3 cameraShift;
  // The in-game slaps give the camera back; after a won match it keeps the
  // slap view.
  bool cameraReturns = false;
  // A shaking figure calms down this long after the hand is back; never when
  // negative.
  float unshakeAfter = -1.0f;
  // The seat on the bot's side makes no slap of this kind.
  bool playerSideOnly = true;

  // The in-game single slap, from the player's side or from the bot's.
  static SlapPlan Single(bool fromPlayerSide);
  // The in-game three-hit slap that fills the slaps counter.
  static SlapPlan TripleInGame();
  // After a won match: one to five hits (1 to 4).
  static SlapPlan PostWin(int kind);
};

}  // namespace match
