#include "shell/debug/DebugInput.h"

#include <charconv>
#include <cstddef>

namespace shell {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> DebugInput::ParseInt(std::string_view text) { return Parse<std::int32_t>(text); }

std::optional<std::int64_t> DebugInput::ParseLong(std::string_view text) { return Parse<std::int64_t>(text); }

std::string DebugInput::CheckChess(std::string_view text) {
  // A length in characters, as the tester sees it: "é" is one, though two bytes.
  std::size_t characters = 0;
  for (const unsigned char c : text) characters += (c & 0xC0) != 0x80;
  if (characters != 15) return ChessLengthError;
  for (const char c : text) {
    if (c < '0' || c > '5') return ChessRangeError;
  }
  return ChessSet;
}

std::optional<float> DebugInput::MetaProgress(std::string_view text) {
  const auto n = ParseInt(text);
  if (!n) return std::nullopt;
  const float x = static_cast<float>(*n) / 100.0f;
  if (x < 0 || x > 1) return std::nullopt;
  return x;
}

}  // namespace shell
