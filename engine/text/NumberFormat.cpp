/*
 * Turns a value into text in two stages: Format reduces an integer or finite floating value to a
 * Decimal, and FormatDecimal chooses a layout for it. A known letter format leads to General,
 * Fixed or plain integer digits, a pattern to Custom. Rounding, padding and grouping all act on
 * the digit string, so no binary rounding enters after the conversion. The sign is added last
 * because a value rounded to zero must lose it.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine::NumberFormat {
namespace {

// value = 0.digits × 10^point; digits has no leading or trailing zeros and is
// empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  // Digits before the separator, negative when zeros follow it: 1234.5 is "12345" with point 4,
  // 0.05 is "5" with point -1.
  int point = 0;
  bool IsZero() const { return digits.empty(); }
};

// Restores the Decimal invariant after digits were built or cut. Each leading zero dropped moves
// the point down by one: "0012" with point 3 becomes "12" with point 1, still 1.2. Trailing zeros
// carry no value here and need no adjustment.
void Normalise(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  size_t leading = 0;
  while (leading < d.digits.size() && d.digits[leading] == '0') ++leading;
  d.digits.erase(0, leading);
  d.point -= static_cast<int>(leading);
  if (d.digits.empty()) d.point = 0;
}

// The point is taken from the full digit count before Normalise strips zeros, so 1200 becomes "12"
// with point 4.
Decimal FromInteger(unsigned long long magnitude, bool negative) {
  Decimal d{negative, magnitude == 0 ? "" : std::to_string(magnitude), 0};
  d.point = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

template <class F>
Decimal FromFloating(F value) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back to the same F, which is
  // why floats are not widened to double first.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  Decimal d;
  d.negative = std::signbit(value);
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits.push_back(c);
  }
  // Scientific text has one digit before its separator and Decimal has none, hence the + 1:
  // 1.5e+03 becomes "15" with point 4. atoi accepts the plus sign, which from_chars would reject.
  d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  Normalise(d);
  return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The cut lies above the place where a half could still round up, so the value is zero. At two
  // decimals 0.0004 has keep -1 and ends here, while 0.005 has keep 0 and goes on to become 0.01.
  if (keep < 0) {
    d.digits.clear();
    d.point = 0;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    // The carry ran through every kept digit, or none was kept. 9.96 at one decimal goes from "99"
    // to "00" to "100" with point 2, which is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  Normalise(d);
}

// Puts back the zeros that Normalise removed: "12" with point 4 gives "1200". The result is empty
// below one, and callers decide whether to show a 0.
std::string IntegerDigits(const Decimal& d) {
  if (d.point <= 0) return "";
  const size_t count = static_cast<size_t>(d.point);
  std::string out = d.digits.substr(0, count);
  out.append(count > out.size() ? count - out.size() : 0, '0');
  return out;
}

// Cuts without rounding, so callers round first. Places outside the stored digits read as 0: "5"
// with point -1 gives "05" for two places.
std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int position = d.point + i;
    const bool inside = position >= 0 && position < static_cast<int>(d.digits.size());
    out.push_back(inside ? d.digits[static_cast<size_t>(position)] : '0');
  }
  return out;
}

// A separator goes in wherever the digits still to come are a multiple of three: before the 2 and
// the 5 in "1234567".
std::string Grouped(const std::string& digits, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out.push_back(digits[i]);
  }
  return out;
}

// Expects the Decimal after rounding: -0.001 under "F2" is zero by then and gets no sign.
std::string Signed(const Decimal& d, std::string text, const Culture& culture) {
  return d.negative && !d.IsZero() ? culture.NegativeSign() + text : text;
}

std::string Fixed(Decimal d, int decimals, bool group, const Culture& culture) {
  // RoundAt counts from the first digit, decimals from the separator; adding the point converts.
  // 1234.567 at two decimals keeps 4 + 2 = 6 digits, "123457".
  RoundAt(d, d.point + decimals);
  std::string whole = IntegerDigits(d);
  if (whole.empty()) whole = std::string(1, '0');
  std::string text = group ? Grouped(whole, culture.GroupSeparator()) : whole;
  if (decimals > 0) text += culture.DecimalSeparator() + FractionDigits(d, decimals);
  return Signed(d, text, culture);
}

// Plain notation unless the exponent is beyond what `maxDigits` can show.
std::string General(const Decimal& d, int maxDigits, const Culture& culture) {
  if (d.IsZero()) return "0";
  // The first digit stands at exponent point - 1, so plain notation reaches down to 0.0001 (point
  // -3), and 0.00001 becomes "1E-05".
  const bool scientific = d.point > maxDigits || d.point < -3;
  std::string text;
  if (!scientific) {
    text = IntegerDigits(d);
    if (text.empty()) text = std::string(1, '0');
    const int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) text += culture.DecimalSeparator() + FractionDigits(d, fraction);
  } else {
    text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += culture.DecimalSeparator() + d.digits.substr(1);
    const int exponent = d.point - 1;
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) power.insert(power.begin(), '0');
    text += (exponent < 0 ? "E-" : "E+") + power;
  }
  return Signed(d, text, culture);
}

// What Custom needs from a pattern: "#,##0.0#" gives minInteger 1, grouping, minFraction 1 and
// maxFraction 2.
struct Pattern {
  std::string prefix;
  std::string suffix;
  int minInteger = 0;
  bool grouping = false;
  int minFraction = 0;
  int maxFraction = 0;
};

Pattern ParsePattern(std::string_view format) {
  format = format.substr(0, format.find(';'));  // only the first section
  Pattern pattern;
  bool seenPlaceholder = false;
  bool inFraction = false;
  std::string literal;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // An unclosed quote takes the rest of the format as literal text.
    if (c == '\'' || c == '"') {
      const size_t end = format.find(c, i + 1);
      literal += format.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      i = end == std::string_view::npos ? format.size() : end;
    } else if (c == '\\' && i + 1 < format.size()) {
      literal.push_back(format[++i]);
    } else if (c == '0' || c == '#') {
      if (!seenPlaceholder) pattern.prefix = literal;
      seenPlaceholder = true;
      literal.clear();
      if (inFraction) {
        ++pattern.maxFraction;
        // A 0 also makes the # places before it required: "0.#0" gives minFraction 2.
        if (c == '0') pattern.minFraction = pattern.maxFraction;
      } else if (c == '0') {
        ++pattern.minInteger;
      }
    } else if (c == '.' && !inFraction) {
      if (!seenPlaceholder) pattern.prefix = literal;
      seenPlaceholder = true;
      literal.clear();
      inFraction = true;
    } else if (c == ',' && seenPlaceholder && !inFraction) {
      pattern.grouping = true;
    } else {
      literal.push_back(c);
    }
  }
  if (seenPlaceholder) {
    pattern.suffix = literal;
  } else {
    pattern.prefix = literal;
  }
  return pattern;
}

std::string Custom(Decimal d, std::string_view format, const Culture& culture) {
  const Pattern pattern = ParsePattern(format);
  RoundAt(d, d.point + pattern.maxFraction);
  std::string whole = IntegerDigits(d);
  if (static_cast<int>(whole.size()) < pattern.minInteger) {
    whole.insert(0, static_cast<size_t>(pattern.minInteger) - whole.size(), '0');
  }
  std::string text = pattern.grouping ? Grouped(whole, culture.GroupSeparator()) : whole;
  std::string fraction = FractionDigits(d, pattern.maxFraction);
  // Drops zeros only from optional places: 2.5 under "0.0##" goes from "500" to "5". The size test
  // comes first and keeps back() off an empty string.
  while (static_cast<int>(fraction.size()) > pattern.minFraction && fraction.back() == '0')
    fraction.pop_back();
  if (!fraction.empty()) text += culture.DecimalSeparator() + fraction;
  return Signed(d, pattern.prefix + text + pattern.suffix, culture);
}

struct Standard {
  char letter = 0;
  int precision = -1;
};

// Accepts a letter and at most two more characters that must read whole as an integer. Otherwise
// nullopt sends the format to Custom, as for "00".
std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty() || format.size() > 3) return std::nullopt;
  const char letter = format[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  int precision = -1;
  if (format.size() > 1) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
    if (error != std::errc() || end != format.data() + format.size()) return std::nullopt;
    precision = parsed;
  }
  // Clearing bit 0x20 makes an ASCII letter upper case, so "n2" equals "N2".
  return Standard{static_cast<char>(letter & ~0x20), precision};
}

base::Result<std::string> FormatDecimal(const Decimal& d, bool isInteger, int shortestDigits,
                                        std::string_view format, const Culture& culture) {
  const std::optional<Standard> standard = format.empty() ? Standard{'G', -1} : ParseStandard(format);
  if (!standard) return Custom(d, format, culture);
  const int precision = standard->precision;
  switch (standard->letter) {
    case 'G':
    case 'R': {
      if (isInteger && precision <= 0)
        return Signed(d, IntegerDigits(d).empty() ? "0" : IntegerDigits(d), culture);
      // The floor of shortestDigits keeps round numbers plain: 1000000.0 has a single digit and
      // would otherwise turn into "1E+06".
      if (precision <= 0)
        return General(d, std::max(static_cast<int>(d.digits.size()), shortestDigits), culture);
      // A positive precision applies to integers too: 12345 under "G3" keeps "123" with point 5
      // and reads as 1.23E+04.
      Decimal rounded = d;
      RoundAt(rounded, precision);
      return General(rounded, precision, culture);
    }
    case 'N':
      return Fixed(d, precision < 0 ? 2 : precision, true, culture);
    case 'F':
      return Fixed(d, precision < 0 ? 2 : precision, false, culture);
    case 'D': {
      if (!isInteger) return base::Error{"format \"" + std::string(format) + "\" needs an integer"};
      std::string digits = IntegerDigits(d);
      if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
      if (digits.empty()) digits = std::string(1, '0');
      return Signed(d, digits, culture);
    }
    default:
      return base::Error{"unknown number format \"" + std::string(format) + "\""};
  }
}

template <class F>
base::Result<std::string> FormatFloating(F value, std::string_view format, const Culture& culture) {
  // NaN and infinities leave early because FromFloating expects text with an exponent.
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  const int shortestDigits = std::is_same_v<F, float> ? 7 : 15;
  return FormatDecimal(FromFloating(value), false, shortestDigits, format, culture);
}

}  // namespace

base::Result<std::string> Format(const FormatArg& arg, std::string_view format, const Culture& culture) {
  const auto& value = arg.value();
  if (const auto* number = std::get_if<long long>(&value)) {
    const bool negative = *number < 0;
    // Unsigned subtraction gives the magnitude even of the lowest long long, whose negation would
    // overflow.
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(*number) : static_cast<unsigned long long>(*number);
    return FormatDecimal(FromInteger(magnitude, negative), true, 0, format, culture);
  }
  if (const auto* number = std::get_if<unsigned long long>(&value)) {
    return FormatDecimal(FromInteger(*number, false), true, 0, format, culture);
  }
  if (const auto* number = std::get_if<double>(&value)) return FormatFloating(*number, format, culture);
  if (const auto* number = std::get_if<float>(&value)) return FormatFloating(*number, format, culture);
  // Flags and texts ignore the format, so even an unknown one is no error for them.
  if (const auto* flag = std::get_if<bool>(&value)) return std::string(*flag ? "True" : "False");
  return std::get<std::string>(value);
}

std::string ToString(const FormatArg& value, std::string_view format) {
  base::Result<std::string> text = Format(value, format, Culture::Current());
  return text ? std::move(text).value() : std::string(format);
}

}  // namespace engine::NumberFormat
