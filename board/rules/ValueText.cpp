#include "board/rules/ValueText.h"

#include <array>
#include <charconv>

namespace board {

std::string ShortestFloatText(float value, std::string_view decimalSeparator) {
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc{}) return "?";
  std::string text(buffer.data(), end);
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

std::string OperationValueText(OperationType type, float value, std::string_view translatedWord,
                               std::string_view decimalSeparator) {
  const std::string number = ShortestFloatText(value, decimalSeparator);
  switch (type) {
    case OperationType::Add:
      return "+" + number;
    case OperationType::Multiply:
      return "x" + number;
    case OperationType::Divide:
      return "÷" + number;
    case OperationType::Steal:
      return "-" + number + "%";
    case OperationType::AdditionalMove:
      return "+\n" + std::string(translatedWord);
    case OperationType::AdditionalChess:
      break;
  }
  return std::string(translatedWord);
}

bool CountsUp(OperationType type, float value) {
  switch (type) {
    case OperationType::Add:
    case OperationType::Multiply:
    case OperationType::Divide:
    case OperationType::Steal:
      return value > 2.0f;
    default:
      return false;
  }
}

std::string CountingText(OperationType type, int number, std::string_view stealWord) {
  const std::string digits = std::to_string(number);
  switch (type) {
    case OperationType::Multiply:
      return "x" + digits;
    case OperationType::Divide:
      return "÷" + digits;
    case OperationType::Steal:
      return std::string(stealWord) + "\n" + digits + "%";
    default:
      return "+" + digits;
  }
}

}  // namespace board
