/*
 * Normalises typed text one character at a time, and calls a code complete only when that filter
 * leaves it unchanged.
 */
#include "online/rules/JoinCodeField.h"

namespace online {

std::string FilterJoinCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    // Counts kept characters only, so "ab-cd 23" still gives ABCD23.
    if (code.size() == kJoinCodeLength) break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (kJoinCodeAlphabet.find(c) != std::string_view::npos) code.push_back(c);
  }
  return code;
}

bool IsCompleteJoinCode(std::string_view code) {
  return code.size() == kJoinCodeLength && FilterJoinCode(code) == code;
}

}  // namespace online
