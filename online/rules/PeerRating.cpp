/*
 * Reads a number in two steps, a strict parse and then a clamp, so any text gives an int within
 * range.
 */
#include "online/rules/PeerRating.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace online {
namespace {

std::optional<long long> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text must be the number: "1200x" fails, and so does a leading space or plus. A value
  // too large for long long also fails, and so reads as the default, not the maximum.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

int ParsePeerElo(std::string_view text) {
  const auto value = ParseDecimal(text);
  if (!value) return kPeerEloDefault;
  // Clamped before narrowing, so 5000000000 becomes 5000 and does not wrap.
  return static_cast<int>(std::clamp<long long>(*value, kPeerEloMin, kPeerEloMax));
}

int ParsePeerTotalPoints(std::string_view text) {
  const auto value = ParseDecimal(text);
  if (!value) return 0;
  return static_cast<int>(std::clamp<long long>(*value, 0, kPeerPointsMax));
}

}  // namespace online
