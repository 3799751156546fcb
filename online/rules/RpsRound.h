#pragma once

#include <functional>

namespace online {

// One round of the online first-move game as the host keeps it. Signs: 0 rock,
// 1 paper, 2 scissors, -1 none; sign x beats (x + 2) mod 3. Player A is the host's,
// B the joiner's.
//
// States: idle -> (Start) running -> (both signs, or the time runs out) resolved.
// Both peers ask for every start and every reset, so the host hears each twice: a
// start while a round runs unresolved is ignored (a stored sign survives it), and a
// reset is taken only after a drawn round. The picks stay here until the round is
// resolved; only then do both peers see them. The round lasts the host's own time,
// whatever a request says.
class RpsRound {
 public:
  static constexpr float kRoundSeconds = 20.0f;
  // A uniform integer in [0, n).
  using Draw = std::function<int(int n)>;

  // True when a round starts.
  bool Start();
  // True when the state was reset (only after a draw).
  bool Reset();
  // A sign of player A (`playerA`) or B; false when not taken (no running round, a
  // sign out of range). The latest sign of a running round counts.
  bool Submit(bool playerA, int sign);
  // Game time passes; true when the round resolved now.
  bool Tick(float seconds, const Draw& draw);
  // Both signs are in: resolves; the missing sign of a late player is the one that
  // loses, and with none in the host draws two different signs.
  void Resolve(const Draw& draw);
  void Clear();

  bool Running() const { return running_; }
  bool Resolved() const { return resolved_; }
  bool BothIn() const { return a_ >= 0 && b_ >= 0; }
  int A() const { return a_; }
  int B() const { return b_; }
  float TimeLeft() const { return timeLeft_; }

  static bool IsSign(int sign) { return sign >= 0 && sign <= 2; }
  // -1 a draw, 0 the first sign wins, 1 the second.
  static int Winner(int first, int second);

 private:
  int a_ = -1;
  int b_ = -1;
  bool running_ = false;
  bool resolved_ = false;
  float timeLeft_ = 0.0f;
};

}  // namespace online
