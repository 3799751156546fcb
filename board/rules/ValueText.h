#pragma once

#include <string>
#include <string_view>

#include "board/rules/OperationType.h"

namespace board {

// The shortest text that reads back as the same float, in plain digits:
// 21, 1.8, 1000.
std::string ShortestFloatText(float value);

// The value text a center shows for its operation: "+21", "x1.8", "÷3", "-30%".
// The extra-move text is "+\n" and the translated word for a move; the
// extra-piece text is its translated word.
std::string OperationValueText(OperationType type, float value, std::string_view translatedWord = {});

// Whether the revealed value counts up from 1 (Add to Steal above 2).
bool CountsUp(OperationType type, float value);
// One step of the count: "+7", "x3", "÷2", or the steal word, a line break, "30%".
std::string CountingText(OperationType type, int number, std::string_view stealWord = {});

}  // namespace board
