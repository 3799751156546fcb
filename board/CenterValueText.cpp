/*
 * Reads the current culture's decimal separator on each call and leaves building the text to
 * OperationValueText.
 */
#include "board/CenterValueText.h"

#include "board/rules/ValueText.h"
#include "engine/text/Culture.h"

namespace board {

std::string CenterValueText(OperationType type, float value, std::string_view translatedWord) {
  return OperationValueText(type, value, translatedWord, engine::Culture::Current().DecimalSeparator());
}

}  // namespace board
