/*
 * Expands a composite text in one pass: TryFormat copies literal characters, turns doubled braces
 * into single ones, and sends each braced item through NumberFormat and then AppendAligned. The
 * first failure ends the pass with an Error, so a partly built text is not returned. Literals and
 * padded items are checked separately against the size limit.
 */
#include "engine/text/TextFormat.h"

#include <charconv>

#include "engine/text/NumberFormat.h"

namespace engine::TextFormat {
namespace {

// Wider fields are taken for a typing error rather than padded out.
constexpr int kMaxWidth = 999'999;
// However many fields there are, the whole text stays below this: a short
// composite text of many wide fields must not grow into hundreds of megabytes.
constexpr size_t kMaxOutput = size_t{1} << 20;

// Quotes at most 64 bytes, because a composite text of plain literals can itself exceed the limit.
base::Error TooLong(std::string_view composite) {
  return base::Error{"format text \"" + std::string(composite.substr(0, 64)) +
                     "\" makes a text longer than " + std::to_string(kMaxOutput) + " bytes"};
}

base::Error Malformed(std::string_view composite) {
  return base::Error{"malformed format text \"" + std::string(composite) + "\""};
}

// Spaces around the number are allowed, but the rest must be read whole: " 5 " gives 5, while
// "5x", "+5" and blank text fail.
bool ParseInt(std::string_view text, int& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Appends the text padded to the width (counted in characters, not bytes);
// false when that would take `out` past kMaxOutput.
bool AppendAligned(std::string& out, const std::string& text, int width) {
  size_t length = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are not counted, so "é" is two bytes but one
  // character.
  for (unsigned char c : text) length += (c & 0xC0) != 0x80;
  const size_t wanted = static_cast<size_t>(width < 0 ? -width : width);
  const size_t padding = wanted > length ? wanted - length : 0;
  if (out.size() + text.size() + padding > kMaxOutput) return false;
  if (width > 0) out.append(padding, ' ');
  out += text;
  if (width < 0) out.append(padding, ' ');
  return true;
}

}  // namespace

base::Result<std::string> TryFormat(const Culture& culture, std::string_view composite,
                                    const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(composite.size() + 16);
  for (size_t i = 0; i < composite.size(); ++i) {
    if (out.size() >= kMaxOutput) return TooLong(composite);
    const char c = composite[i];
    if (c == '}') {
      if (i + 1 < composite.size() && composite[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return Malformed(composite);
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < composite.size() && composite[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    const size_t close = composite.find('}', i + 1);
    if (close == std::string_view::npos) return Malformed(composite);
    const std::string_view item = composite.substr(i + 1, close - i - 1);
    // "{1,-8:N0}" splits into head "1,-8" and format "N0". Cutting at the colon first keeps the
    // comma of a format such as "#,##0" from being taken for a width.
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view format =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    const size_t comma = head.find(',');
    int index = 0;
    int width = 0;
    if (!ParseInt(head.substr(0, comma), index) ||
        (comma != std::string_view::npos && !ParseInt(head.substr(comma + 1), width))) {
      return Malformed(composite);
    }
    // This bound also keeps the negation of the width in AppendAligned from overflowing.
    if (width > kMaxWidth || width < -kMaxWidth) return Malformed(composite);
    if (index < 0 || static_cast<size_t>(index) >= args.size()) {
      return base::Error{"format text \"" + std::string(composite) + "\" names argument " +
                         std::to_string(index) + " of " + std::to_string(args.size())};
    }
    base::Result<std::string> text = NumberFormat::Format(args[static_cast<size_t>(index)], format, culture);
    if (!text) return text.error();
    if (!AppendAligned(out, text.value(), width)) return TooLong(composite);
    // The loop's increment then steps past the closing brace, which would otherwise count as a
    // stray one.
    i = close;
  }
  return out;
}

}  // namespace engine::TextFormat
