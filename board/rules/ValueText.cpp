/*
 * Builds the short texts that show an operation's value. A float is first written in plain digits
 * with the caller's decimal separator, and SignedValueText then adds the sign or percent mark; the
 * count-up steps pass through the same function with whole numbers. For the two extra operations
 * OperationValueText uses the translated word instead of a number.
 */
#include "board/rules/ValueText.h"

#include <array>
#include <charconv>

namespace board {

std::string ShortestFloatText(float value, std::string_view decimalSeparator) {
  // Large enough for any finite float in fixed form: the largest has 39 digits and the smallest
  // takes 47 characters, plus a sign.
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc{}) return "?";
  std::string text(buffer.data(), end);
  // A whole number has no point and stays as it is; the separator may be longer than one
  // character.
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

std::string SignedValueText(OperationType type, std::string_view number, ValueTextPlace place,
                            std::string_view stealWord) {
  const std::string digits(number);
  switch (type) {
    case OperationType::Add:
      return "+" + digits;
    case OperationType::Multiply:
      return "x" + digits;
    case OperationType::Divide:
      return "÷" + digits;
    case OperationType::Steal:
      switch (place) {
        case ValueTextPlace::Center:
          return "-" + digits + "%";
        case ValueTextPlace::CenterCount:
          return std::string(stealWord) + "\n" + digits + "%";
        case ValueTextPlace::Explainer:
          return digits + "%";
      }
      break;
    case OperationType::AdditionalMove:
    case OperationType::AdditionalChess:
      break;
  }
  return digits;
}

std::string OperationValueText(OperationType type, float value, std::string_view translatedWord,
                               std::string_view decimalSeparator) {
  if (type == OperationType::AdditionalMove) return "+\n" + std::string(translatedWord);
  if (type == OperationType::AdditionalChess) return std::string(translatedWord);
  return SignedValueText(type, ShortestFloatText(value, decimalSeparator), ValueTextPlace::Center);
}

bool CountsUp(OperationType type, float value) {
  switch (type) {
    case OperationType::Add:
    case OperationType::Multiply:
    case OperationType::Divide:
    case OperationType::Steal:
      // Exactly 2 does not count up, 2.5 does.
      return value > 2.0f;
    default:
      return false;
  }
}

std::string CountingText(OperationType type, int number, std::string_view stealWord) {
  // Only the four money operations count; anything else is written as an Add.
  const bool money = type == OperationType::Add || type == OperationType::Multiply ||
                     type == OperationType::Divide || type == OperationType::Steal;
  // CenterCount alters only a Steal, which gets its word and a line break.
  return SignedValueText(money ? type : OperationType::Add, std::to_string(number),
                         ValueTextPlace::CenterCount, stealWord);
}

}  // namespace board
