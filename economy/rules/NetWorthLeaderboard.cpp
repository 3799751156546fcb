#include "economy/rules/NetWorthLeaderboard.h"

#include <algorithm>
#include <cstddef>

namespace economy {
namespace {

constexpr std::size_t kNameStride = 1000;
constexpr std::size_t kMaxNameLetters = 5;

// Letters, not bytes: a UTF-8 continuation byte is part of the letter before.
std::size_t Letters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

const std::array<NetWorthLeaderboard::Point, 20>& NetWorthLeaderboard::Points() {
  static constexpr std::array<Point, 20> points = {{
      {326'700'000, -10'000}, {297'000'000, 0},      {280'500'000, 1'500},    {247'500'000, 11'000},
      {214'500'000, 45'000},  {181'500'000, 90'000}, {148'500'000, 160'000},  {115'500'000, 250'000},
      {82'500'000, 400'000},  {49'500'000, 600'000}, {20'200'000, 1'000'000}, {3'000'000, 5'000'000},
      {584'000, 10'100'000},  {240'575, 30'500'000}, {120'575, 50'500'000},   {50'575, 100'500'000},
      {614, 1'000'000'000},   {200, 5'500'000'000},  {10, 70'000'000'000},    {1, 200'000'000'000},
  }};
  return points;
}

const std::array<std::string_view, 19>& NetWorthLeaderboard::FixedNames() {
  static constexpr std::array<std::string_view, 19> names = {
      "Liam", "Olivia", "Noah",  "Emma",  "Mateo", "Sofia", "Arjun", "Yuki",  "Chloe", "Omar",
      "Lena", "Kenji",  "Amara", "Lucas", "Ines",  "Ravi",  "Maya",  "Felix", "Zara"};
  return names;
}

int NetWorthLeaderboard::GetPlaceByMoney(std::int64_t value) {
  const auto& points = Points();
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (points[k].money <= value) continue;
    if (k == 0) return static_cast<int>(points[0].place);
    const Point& a = points[k - 1];
    const Point& b = points[k];
    return static_cast<int>(a.place + (b.place - a.place) * (value - a.money) / (b.money - a.money));
  }
  return 1;
}

std::int64_t NetWorthLeaderboard::GetMoneyByPlace(std::int64_t place) {
  const auto& points = Points();
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (points[k].place >= place) continue;
    if (k == 0) return points[0].money;
    const Point& a = points[k - 1];
    const Point& b = points[k];
    return a.money + (b.money - a.money) * (place - a.place) / (b.place - a.place);
  }
  return points.back().money;
}

std::vector<std::string> NetWorthLeaderboard::ReadLastNames(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<std::string> names;
  std::size_t index = 0;
  for (std::size_t visit = 0; visit < lines.size(); ++visit) {
    const std::string_view line = lines[index];
    // An empty line is no name to show.
    if (!line.empty() && Letters(line) <= kMaxNameLetters) names.emplace_back(line);
    index = (index + kNameStride) % lines.size();
  }
  return names;
}

std::string NetWorthLeaderboard::GetNameByPlace(std::int64_t place,
                                                const std::vector<std::string>& lastNames) {
  const auto& fixed = FixedNames();
  const auto count = static_cast<std::int64_t>(fixed.size());
  if (place < 1) return std::string(fixed.front());
  if (place <= count) return std::string(fixed[static_cast<std::size_t>(place - 1)]);
  if (lastNames.empty()) return std::string(fixed[static_cast<std::size_t>(place % count)]);
  return lastNames[static_cast<std::size_t>(place % static_cast<std::int64_t>(lastNames.size()))];
}

std::array<NetWorthLeaderboard::Row, 4> NetWorthLeaderboard::OtherRows(
    int place, const std::vector<std::string>& lastNames) {
  std::array<Row, 4> rows;
  for (int k = 0; k < 2; ++k) {
    const int above = place - 2 + k;
    if (above <= 0) continue;
    rows[static_cast<std::size_t>(k)] = {true, above, GetNameByPlace(above, lastNames),
                                         GetMoneyByPlace(above)};
  }
  for (int k = 0; k < 2; ++k) {
    const int holder = place + k;
    rows[static_cast<std::size_t>(2 + k)] = {true, holder + 1, GetNameByPlace(holder, lastNames),
                                             GetMoneyByPlace(holder)};
  }
  return rows;
}

bool NetWorthLeaderboard::CheckmarkShown(int place) {
  if (place > 200'000'000) return false;
  if (place > 10'000'000) return place % 21 == 0 || place % 23 == 0;
  if (place <= 1000) return true;
  return place % 4 == 0 || place % 3 == 0;
}

}  // namespace economy
