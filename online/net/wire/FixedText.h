#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace online::net {

// A short text of at most 29 bytes of UTF-8, as names, codes and numbers travel
// between the peers. A longer text is cut to the whole characters that fit, and a
// malformed character ends it, so the text always reads and a peer never sees
// half a character.
class FixedText {
 public:
  static constexpr std::size_t kMaxBytes = 29;

  FixedText() = default;
  FixedText(std::string_view text);
  FixedText(const char* text) : FixedText(std::string_view(text)) {}  // `FixedText name = "Player";`

  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }

 private:
  std::array<char, kMaxBytes> bytes_{};
  std::uint16_t length_ = 0;
};

}  // namespace online::net
