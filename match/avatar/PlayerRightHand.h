#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace match {

// A seat's right hand: carries pieces (grab), makes a fist and shows the
// rock-paper-scissors signs (0 rock, 1 paper, 2 scissors).
class PlayerRightHand : public engine::Component {
 public:
  static constexpr int Rock = 0;
  static constexpr int Paper = 1;
  static constexpr int Scissors = 2;

  bool isMainPlayer = false;

  void Init();
  void PutFist();
  void RemoveFist();  // also clears a shown sign
  void ShowSign(int signId);
  void HideSign();
  void PutGrab();
  void ReleaseGrab();

  bool IsFist() const { return _fist; }
  bool IsGrabbing() const { return _grab; }
  int Sign() const { return _sign; }  // -1 while none is shown

 private:
  engine::Vector3 _initialPosition;
  bool _fist = false;
  bool _grab = false;
  int _sign = -1;
};

}  // namespace match
