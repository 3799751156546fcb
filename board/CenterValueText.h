#pragma once

#include <string>
#include <string_view>

#include "board/rules/OperationType.h"

namespace board {

// The value text a center shows, its number written in the current culture
// ("x1,5" under French): what the centers' labels display. Tools that print
// boards for other programs use the rules' invariant form instead.
std::string CenterValueText(OperationType type, float value, std::string_view translatedWord = {});

}  // namespace board
