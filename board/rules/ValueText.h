#pragma once

#include <string>
#include <string_view>

#include "board/rules/OperationType.h"

namespace board {

// The shortest text that reads back as the same float, in plain digits:
// 21, 1.8, 1000; the decimal separator is the culture's ("1,8" in French).
// The rules know no culture: the caller passes its separator.
std::string ShortestFloatText(float value, std::string_view decimalSeparator = ".");

// Where an operation's number is shown. The sign is the same everywhere but
// for a Steal: "-30%" on a center, the steal word, a line break and "30%"
// while the center counts up, "30%" in the operation explainer.
enum class ValueTextPlace { Center, CenterCount, Explainer };

// The one writer of an operation's value text around a number the caller has
// already written: "+21", "x1.8", "÷3" and a Steal as its place says. Other
// operations get the bare number.
std::string SignedValueText(OperationType type, std::string_view number, ValueTextPlace place,
                            std::string_view stealWord = {});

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
