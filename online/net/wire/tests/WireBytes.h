#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace online::net::testing {

// Bytes written as hex pairs, "F1 02 01", as the examples are written down.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    ++i;
  }
  return bytes;
}

}  // namespace online::net::testing
