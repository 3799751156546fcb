#pragma once

#include <string>
#include <string_view>

#include "board/rules/OperationType.h"

namespace board {

// The shortest text that reads back as the same float, in plain digits:
// 21, 1.8, 1000; the decimal separator is the culture's ("1,8" in French).
// The rules know no culture: the caller passes its separator.
std::string ShortestFloatText(float value, std::string_view decimalSeparator = ".");

// The value text a center shows for its operation: "+21", "x1.8", "÷3", "-30%",
// the number written with the given decimal separator. The extra-move text is
// "+\n" and the translated word for a move; the extra-piece text is its
// translated word.
std::string OperationValueText(OperationType type, float value, std::string_view translatedWord = {},
                               std::string_view decimalSeparator = ".");

// Whether the revealed value counts up from 1 (Add to Steal above 2).
bool CountsUp(OperationType type, float value);
// One step of the count: "+7", "x3", "÷2", or the steal word, a line break, "30%".
std::string CountingText(OperationType type, int number, std::string_view stealWord = {});

}  // namespace board
