/*
 * Picks the number a center's operation carries: the operation type selects a range or a helper,
 * and for Add and Multiply the strength then selects the band. Extra-high Add and Multiply values
 * are fixed and take nothing from the generator, so how far it advances depends on both type and
 * strength. Changing which cases draw shifts the values that later calls get from the same
 * generator.
 */
#include "board/rules/CenterValue.h"

namespace board {

namespace {

float AddValue(CenterStrength strength, Random& values) {
  switch (strength) {
    case CenterStrength::Low:
      return static_cast<float>(values.Next(10, 26));
    case CenterStrength::Medium:
      // Scaling after the draw keeps the value on a multiple of ten: a draw of 7 gives 70.
      return static_cast<float>(values.Next(5, 16) * 10);
    case CenterStrength::High:
      return static_cast<float>(values.Next(5, 11) * 50);
    case CenterStrength::ExtraHigh:
      break;
  }
  return 1000.0f;
}

float MultiplyValue(CenterStrength strength, Random& values) {
  switch (strength) {
    // Computed in float exactly so: x1.1 .. x1.9 must match on every peer.
    case CenterStrength::Low:
      // A draw of 3 gives 3 / 10 + 1 = 1.3.
      return static_cast<float>(values.Next(1, 10)) / 10.0f + 1.0f;
    case CenterStrength::Medium:
      return static_cast<float>(values.Next(2, 5));
    case CenterStrength::High:
      return static_cast<float>(values.Next(5, 9));
    case CenterStrength::ExtraHigh:
      break;
  }
  return 10.0f;
}

}  // namespace

float DrawCenterValue(OperationType type, CenterStrength strength, Random& values, float current) {
  switch (type) {
    case OperationType::Add:
      return AddValue(strength, values);
    case OperationType::Multiply:
      return MultiplyValue(strength, values);
    case OperationType::Divide:
      return static_cast<float>(values.Next(2, 5));
    case OperationType::Steal:
      return static_cast<float>(values.Next(2, 6) * 10);
    case OperationType::AdditionalMove:
    case OperationType::AdditionalChess:
      break;
  }
  return current;
}

}  // namespace board
