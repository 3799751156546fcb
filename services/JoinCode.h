#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

// Join codes are read aloud and typed: six characters with none that look alike
// (no 0/O, 1/I/L, no lower case).
inline constexpr std::string_view kJoinCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t kJoinCodeLength = 6;

std::string NewJoinCode();
// Exactly six characters of the alphabet; the server checks every code it is sent.
bool IsWellFormedJoinCode(std::string_view code);

}  // namespace services
