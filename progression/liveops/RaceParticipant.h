#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace progression::Tessivar {

class RaceSystemProgressElement;

// One entry of the race: the player ("YOU", index 0) or a generated
// opponent ("User" and a number), with its score towards the target and
// the row that shows it. Saved under "participant_", "flag_" and "score_"
// followed by the index.
struct RaceParticipant {
  static constexpr const char* NameKey = "participant_";
  static constexpr const char* FlagKey = "flag_";
  static constexpr const char* ScoreKey = "score_";

  std::string name;
  bool isPlayer = false;
  int score = 0;
  int rank = 0;
  bool isFinished = false;
  int index = 0;
  int flagIndex = -1;
  int _targetScore = 100;
  int _scoreAdded = 0;
  engine::Ref<RaceSystemProgressElement> _participantUI;

  // Adds the gain once and saves the score.
  void AddScore(int gain);
  static void SaveScore(int index, int score);
  static void SaveInitParams(int index, const std::string& name, int flagIndex);
  // The saved entry (a missing name gets a new "User" name, a missing score or flag 0).
  static RaceParticipant LoadParticipant(int index, int target);
  static std::string RandomOpponentName();
  void LinkUI(RaceSystemProgressElement& row);
  void LoadProgress() const;
  void UpdateData() const;
  float Progress() const;
};

}  // namespace progression::Tessivar
