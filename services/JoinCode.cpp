/*
 * Draws join codes from libsodium's random source and checks the shape of received ones.
 */
#include "services/JoinCode.h"

#include <sodium.h>

namespace services {

std::string NewJoinCode() {
  std::string code;
  for (std::size_t i = 0; i < kJoinCodeLength; ++i) {
    // randombytes_uniform gives all 31 characters equal odds, which a plain remainder would not.
    code += kJoinCodeAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kJoinCodeAlphabet.size()))];
  }
  return code;
}

bool IsWellFormedJoinCode(std::string_view code) {
  if (code.size() != kJoinCodeLength) return false;
  for (const char c : code) {
    if (kJoinCodeAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace services
