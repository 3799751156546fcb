#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace online {

// The join code's field takes only what a code can hold: the relay's alphabet
// (no 0, O, 1, I or L, which read alike) and six characters. Lower case becomes
// upper case; anything else typed or pasted (spaces, dashes, a whole sentence)
// is dropped. The server still checks every code it is sent.
inline constexpr std::string_view kJoinCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t kJoinCodeLength = 6;

std::string FilterJoinCode(std::string_view typed);
bool IsCompleteJoinCode(std::string_view code);

}  // namespace online
