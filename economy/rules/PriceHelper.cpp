#include "economy/rules/PriceHelper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace economy {
namespace {

constexpr std::size_t MaxDigits = 16;  // x 100 still fits in 64 bits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the separator starting at `at`, or 0. Besides "," and ".",
// spaces (plain, no-break U+00A0, narrow no-break U+202F) and apostrophes
// only ever group thousands.
std::size_t SeparatorLength(std::string_view text, std::size_t at, bool& grouping) {
  const std::string_view rest = text.substr(at);
  grouping = true;
  if (rest.starts_with(",") || rest.starts_with(".")) {
    grouping = false;
    return 1;
  }
  if (rest.starts_with(" ") || rest.starts_with("'")) return 1;
  if (rest.starts_with("\xC2\xA0")) return 2;
  if (rest.starts_with("\xE2\x80\xAF")) return 3;
  return 0;
}

struct Number {
  std::vector<std::string> groups;  // runs of digits
  std::vector<char> separators;     // between them: ',' or '.', or 'g' for a grouping one
  std::size_t end = 0;
};

Number ScanNumber(std::string_view text, std::size_t start) {
  Number n;
  std::size_t i = start;
  auto digits = [&] {
    std::string run;
    while (i < text.size() && IsDigit(text[i])) run += text[i++];
    n.groups.push_back(std::move(run));
  };
  digits();
  while (i < text.size()) {
    bool grouping = false;
    const std::size_t length = SeparatorLength(text, i, grouping);
    if (length == 0 || i + length >= text.size() || !IsDigit(text[i + length])) break;
    n.separators.push_back(grouping ? 'g' : text[i]);
    i += length;
    digits();
  }
  n.end = i;
  return n;
}

// Whether the last separator is the decimal one.
bool LastIsDecimal(const Number& n) {
  if (n.separators.empty()) return false;
  const char last = n.separators.back();
  if (last == 'g') return false;
  const auto same = std::count(n.separators.begin(), n.separators.end(), last);
  if (same > 1) return false;
  const bool othersGroup = n.separators.size() > 1;
  return othersGroup || n.groups.back().size() != 3;
}

}  // namespace

PriceHelper::Parsed PriceHelper::ParsePriceString(std::string_view priceString) {
  const auto first = std::find_if(priceString.begin(), priceString.end(), IsDigit);
  if (first == priceString.end()) return {};
  const auto start = static_cast<std::size_t>(first - priceString.begin());
  const Number n = ScanNumber(priceString, start);
  const bool decimal = LastIsDecimal(n);
  std::string whole;
  for (std::size_t g = 0; g + (decimal ? 1 : 0) < n.groups.size(); ++g) whole += n.groups[g];
  const std::string fraction = decimal ? n.groups.back() : std::string();
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() + fraction.size() > MaxDigits || fraction.size() > PriceAmount::MaxScale) return {};
  std::int64_t units = 0;
  for (const char c : whole + fraction) units = units * 10 + (c - '0');

  Parsed parsed{{units, static_cast<int>(fraction.size())}, std::string(priceString.substr(0, start))};
  if (parsed.currencySymbol.empty()) {
    const std::string_view after = priceString.substr(n.end);
    parsed.currencySymbol = std::string(after.begin(), std::find_if(after.begin(), after.end(), IsDigit));
  }
  return parsed;
}

std::string PriceHelper::GetFakePrice(const PriceAmount& realPrice, int discountPercent,
                                      const std::string& currencySymbol,
                                      const std::string& decimalSeparator) {
  if (realPrice.scale < 0 || realPrice.scale > PriceAmount::MaxScale) return {};
  if (discountPercent >= 100 || realPrice.units <= 0)
    return currencySymbol + realPrice.ToFixed2(decimalSeparator);
  const std::int64_t left = 100 - std::max(discountPercent, 0);
  std::int64_t scale = 1;
  for (int i = 0; i < realPrice.scale; ++i) scale *= 10;
  // ceiling(price / (left / 100)), in whole units of the currency, then in
  // hundredths less one; a price too long for that in 64 bits shows none.
  const std::int64_t denominator = left * scale;
  std::int64_t numerator = 0;
  std::int64_t hundredths = 0;
  if (__builtin_mul_overflow(realPrice.units, std::int64_t{100}, &numerator)) return {};
  const std::int64_t whole = numerator / denominator + (numerator % denominator != 0 ? 1 : 0);
  if (__builtin_mul_overflow(whole, std::int64_t{100}, &hundredths)) return {};
  return currencySymbol + PriceAmount{hundredths - 1, 2}.ToFixed2(decimalSeparator);
}

}  // namespace economy
