/*
 * Converts between 100 ns ticks and calendar dates, writes dates by format patterns and reads them
 * back. A DateTime stores just ticks and a kind; year, month and day are recomputed through
 * CivilOf on demand. The parsers move a Reader over the text and fill a Fields; Build then checks
 * the fields, applies AM/PM and the offset, and makes the DateTime. ToString and ParsePattern each
 * walk the pattern letters on their own, so a change to a letter's meaning has to be made in both.
 * The current time and the local zone's offsets come from WallClock.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/text/WallClock.h"

namespace engine {
namespace {

// Days from 0001-01-01, where ticks start, to 1970-01-01, where the civil-date functions count
// from.
constexpr int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months of the previous year, so the leap day falls at the end of
  // a year. For 2024-03-05, era is 5, yoe 24, doy 4 and doe 8770, giving 5 * 146097 + 8770 -
  // 719468 = 19787.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil: 19787 gives doe 8770, yoe 24, doy 4 and mp 0, which is 2024-03-05
// again.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// Pads the digits, not the sign, and does not cut: width 2 gives "05" for 5, "-05" for -5 and
// "2024" for 2024.
std::string Padded(int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// An offset of five and a half hours gives "+5", "+05" and "+05:30" for counts 1, 2 and 3. The
// sign is taken off first so that the division and remainder work on a positive number.
std::string OffsetText(TimeSpan offset, int count) {
  const int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  const char sign = minutes < 0 ? '-' : '+';
  const int64_t magnitude = minutes < 0 ? -minutes : minutes;
  if (count == 1) return sign + std::to_string(magnitude / 60);
  if (count == 2) return sign + Padded(magnitude / 60, 2);
  return sign + Padded(magnitude / 60, 2) + ":" + Padded(magnitude % 60, 2);
}

bool UsStyle(const Culture& culture) { return culture.Name() == "en-US" || culture.Name() == "en"; }

std::string StandardPattern(char letter, const Culture& culture) {
  const bool invariant = culture.Name().empty();
  const std::string date = UsStyle(culture) ? "M/d/yyyy" : invariant ? "MM/dd/yyyy" : "dd/MM/yyyy";
  const std::string shortTime = UsStyle(culture) ? "h:mm tt" : "HH:mm";
  const std::string longTime = UsStyle(culture) ? "h:mm:ss tt" : "HH:mm:ss";
  switch (letter) {
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'd':
      return date;
    case 't':
      return shortTime;
    case 'T':
      return longTime;
    case 'g':
      return date + " " + shortTime;
    case 'G':
      return date + " " + longTime;
    default:
      // An unknown letter comes back as a one-letter custom pattern, so "M" alone writes the month
      // number.
      return std::string(1, letter);
  }
}

// A one-character format names a standard pattern; "%d" has two characters, which is how a lone
// custom letter is asked for. The result may point into storage, so storage must outlive it.
std::string_view Expand(std::string_view format, const Culture& culture, std::string& storage) {
  if (format.size() != 1) return format;
  storage = StandardPattern(format[0], culture);
  return storage;
}

size_t RunLength(std::string_view format, size_t i) {
  size_t n = 1;
  while (i + n < format.size() && format[i + n] == format[i]) ++n;
  return n;
}

// --- parsing ----------------------------------------------------------------

struct Fields {
  // Parts the text does not give keep these values: a pattern with just a time yields a time on
  // 0001-01-01.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;  // ticks
  int pm = -1;           // -1 none, 0 AM, 1 PM
  std::optional<TimeSpan> offset;
};

class Reader {
 public:
  static constexpr int64_t kMaxNumber = 999'999'999'999'999'999;

  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end is neither a digit nor a space, which is what stops the loops in Number
  // and SkipSpaces.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Takes `c` only where there is text left: a NUL in the format must not
  // match the end of the text and walk past it.
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Ignores case and moves on only after a full match, so a caller can try another word at the
  // same place. An empty word is refused, since it would match anywhere.
  bool TakeText(std::string_view word) {
    if (word.empty() || AtEnd() || text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) !=
          std::tolower(static_cast<unsigned char>(word[i]))) {
        return false;
      }
    }
    pos_ += word.size();
    return true;
  }
  // Between min and max digits.
  bool Number(int minDigits, int maxDigits, int64_t& out, int* taken = nullptr) {
    int n = 0;
    out = 0;
    while (n < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      // More digits than any field holds (a format of thirty 'y') read as too large, not as an overflow.
      if (out > kMaxNumber / 10) return false;
      out = out * 10 + (Peek() - '0');
      ++pos_;
      ++n;
    }
    if (taken) *taken = n;
    return n >= minDigits;
  }
  bool Int(int minDigits, int maxDigits, int& out) {
    int64_t value = 0;
    if (!Number(minDigits, maxDigits, value) || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
  }
  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Scales the digits to ticks, which are seven decimal places: "5" becomes 5,000,000 and
// "123456789" is cut to 1,234,567. The count of digits taken is needed because "05" and "5" read
// as the same number.
bool ReadFraction(Reader& in, int minDigits, int maxDigits, int64_t& ticks) {
  int taken = 0;
  int64_t digits = 0;
  if (!in.Number(minDigits, maxDigits, digits, &taken)) return false;
  ticks = digits;
  for (int i = taken; i < 7; ++i) ticks *= 10;
  for (int i = 7; i < taken; ++i) ticks /= 10;
  return true;
}

// "Z", "+hh:mm", "+hhmm" or "+hh".
bool ReadOffset(Reader& in, std::optional<TimeSpan>& offset) {
  if (in.Take('Z') || in.Take('z')) {
    offset = TimeSpan();
    return true;
  }
  const bool negative = in.Peek() == '-';
  if (!in.Take('+') && !in.Take('-')) return false;
  int hours = 0;
  int minutes = 0;
  if (!in.Int(2, 2, hours)) return false;
  if (in.Take(':')) {
    if (!in.Int(2, 2, minutes)) return false;
  } else {
    in.Int(2, 2, minutes);
  }
  if (hours > 14 || minutes > 59) return false;
  const TimeSpan span(hours, minutes, 0);
  offset = negative ? -span : span;
  return true;
}

// Stores a month counted from 1 or a day counted from 0, as MonthName and DayName take them. The
// first name that matches wins.
bool MatchName(Reader& in, const Culture& culture, bool months, bool abbreviated, int& out) {
  const int count = months ? 12 : 7;
  for (int i = 0; i < count; ++i) {
    const std::string name =
        months ? (abbreviated ? culture.AbbreviatedMonthName(i + 1) : culture.MonthName(i + 1))
               : (abbreviated ? culture.AbbreviatedDayName(i) : culture.DayName(i));
    if (in.TakeText(name)) {
      out = months ? i + 1 : i;
      return true;
    }
  }
  return false;
}

// Takes the format one run of equal letters at a time; the run's length picks the field's width or
// form. Literals must match, and text left over at the end is a failure. Range checks are left to
// Build.
bool ParsePattern(Reader& in, std::string_view format, const Culture& culture, Fields& f) {
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    const size_t n = RunLength(format, i);
    const int count = static_cast<int>(n);
    bool ok = true;
    int ignored = 0;
    switch (c) {
      case 'y':
        // One or two letters put the year in 2000 to 2099, so "99" reads as 2099; longer runs need
        // as many digits as letters, and at least four.
        ok = count <= 2 ? in.Int(count, 2, f.year) : in.Int(std::max(count, 4), std::max(count, 4), f.year);
        if (ok && count <= 2) f.year += 2000;
        break;
      case 'M':
        ok = count <= 2 ? in.Int(count, 2, f.month) : MatchName(in, culture, true, count == 3, f.month);
        break;
      case 'd':
        // A weekday name has to be a real one, but it is dropped without being compared with the
        // date.
        ok = count <= 2 ? in.Int(count, 2, f.day) : MatchName(in, culture, false, count == 3, ignored);
        break;
      case 'H':
      case 'h':
        ok = in.Int(std::min(count, 2), 2, f.hour);
        break;
      case 'm':
        ok = in.Int(std::min(count, 2), 2, f.minute);
        break;
      case 's':
        ok = in.Int(std::min(count, 2), 2, f.second);
        break;
      case 'f':
        ok = count <= 7 && ReadFraction(in, count, count, f.fraction);
        break;
      case 'F':
        ok = count <= 7 && ReadFraction(in, 0, count, f.fraction);
        break;
      case 't':
        if (in.TakeText(count == 1 ? "A" : "AM"))
          f.pm = 0;
        else if (in.TakeText(count == 1 ? "P" : "PM"))
          f.pm = 1;
        else
          ok = false;
        break;
      case 'z':
        ok = ReadOffset(in, f.offset);
        break;
      case 'K':
        // "K" may match nothing, as an unspecified time is written without an offset; f.offset
        // then stays empty.
        if (in.Peek() == 'Z' || in.Peek() == '+' || in.Peek() == '-') ok = ReadOffset(in, f.offset);
        break;
      case '\'':
      case '"': {
        const size_t end = format.find(c, i + 1);
        const std::string_view literal =
            format.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
        for (char l : literal) ok = ok && in.Take(l);
        // Jumps past the closing quote directly, because the run length n would be wrong for an
        // empty literal (two quotes in a row). Without a closing quote, the rest of the format is
        // the literal.
        i = end == std::string_view::npos ? format.size() : end + 1;
        if (!ok) return false;
        continue;
      }
      case '\\':
        if (i + 1 < format.size() && !in.Take(format[i + 1])) return false;
        i += 2;
        continue;
      case '%':
        ++i;
        continue;
      default:
        for (size_t k = 0; k < n; ++k) ok = ok && in.Take(c);
        break;
    }
    if (!ok) return false;
    i += n;
  }
  return in.AtEnd();
}

std::optional<DateTime> Build(const Fields& f, DateTimeKind assume) {
  int hour = f.hour;
  if (f.pm >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 1 PM gives 13.
    hour = hour % 12 + (f.pm == 1 ? 12 : 0);
  }
  // The DateTime constructor clamps instead of failing, so without this test 30 February would
  // quietly become the month's last day.
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > DateTime::DaysInMonth(f.year, f.month) || hour > 23 || f.minute > 59 || f.second > 59) {
    return std::nullopt;
  }
  const DateTime wall = DateTime(f.year, f.month, f.day, hour, f.minute, f.second).AddTicks(f.fraction);
  if (!f.offset) return DateTime(wall.Ticks(), assume);
  // UTC is the wall time less the offset: 14:07 at +01:00 is 13:07 UTC. The clamp matters for
  // dates at the ends of the range.
  const DateTime utc(Clamp(wall.Ticks() - f.offset->Ticks()), DateTimeKind::Utc);
  return assume == DateTimeKind::Utc ? utc : utc.ToLocalTime();
}

std::optional<DateTime> ParseIso(std::string_view text) {
  Reader in(text);
  Fields f;
  if (!(in.Int(4, 4, f.year) && in.Take('-') && in.Int(2, 2, f.month) && in.Take('-') &&
        in.Int(2, 2, f.day))) {
    return std::nullopt;
  }
  if (in.Take('T') || in.Take(' ')) {
    if (!(in.Int(1, 2, f.hour) && in.Take(':') && in.Int(2, 2, f.minute))) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Int(2, 2, f.second)) return std::nullopt;
      if ((in.Take('.') || in.Take(',')) && !ReadFraction(in, 1, 18, f.fraction)) return std::nullopt;
    }
    in.SkipSpaces();
    if (!in.AtEnd() && !ReadOffset(in, f.offset)) return std::nullopt;
  }
  // An offset is read only after a time, so "2024-03-05Z" fails here.
  if (!in.AtEnd()) return std::nullopt;
  return Build(f, f.offset ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> ParseCultureDate(std::string_view text, const Culture& culture) {
  Reader in(text);
  Fields f;
  int first = 0;
  int second = 0;
  auto separator = [&in] { return in.Take('/') || in.Take('.') || in.Take('-'); };
  if (!(in.Int(1, 2, first) && separator() && in.Int(1, 2, second) && separator() && in.Int(4, 4, f.year))) {
    return std::nullopt;
  }
  // For "03/04/2024", "en-US" and the invariant culture read 4 March, and "fr-FR" reads 3 April.
  f.month = UsStyle(culture) || culture.Name().empty() ? first : second;
  f.day = UsStyle(culture) || culture.Name().empty() ? second : first;
  in.SkipSpaces();
  if (!in.AtEnd()) {
    if (!(in.Int(1, 2, f.hour) && in.Take(':') && in.Int(2, 2, f.minute))) return std::nullopt;
    if (in.Take(':') && !in.Int(2, 2, f.second)) return std::nullopt;
    in.SkipSpaces();
    if (in.TakeText("AM"))
      f.pm = 0;
    else if (in.TakeText("PM"))
      f.pm = 1;
    if (!in.AtEnd()) return std::nullopt;
  }
  return Build(f, DateTimeKind::Unspecified);
}

}  // namespace

// Clamping here keeps ticks_ within 0 to MaxTicks, which the divisions and range tests elsewhere
// rely on.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // Year and month are clamped before the day, because DaysInMonth gives 0 for a bad month and the
  // day's upper limit must be at least 1.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(year, month));
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  ticks_ = Clamp(days * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks());
}

DateTime DateTime::UtcNow() { return DateTime(WallClock::Current()->UtcNowTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

int DateTime::DayOfYear() const {
  const int year = Year();
  // Both sides count days from 0001-01-01; adding 1 makes 1 January day 1, so 5 March 2024 is day
  // 65.
  return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - (DaysFromCivil(year, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Tested by subtracting, since adding first could overflow.
  if (ticks > 0 && ticks_ > MaxTicks - ticks) return DateTime(MaxTicks, kind_);
  if (ticks < 0 && ticks_ < -ticks) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMonths(int months) const {
  const Civil date = CivilOf(ticks_);
  // Months are counted from year 0, so carrying into another year is plain division. 31 January
  // 2024 plus one month is 2024 * 12 + 0 + 1 = 24289: year 2024, remainder 1, so February, and the
  // day drops to 29.
  const int64_t index = static_cast<int64_t>(date.year) * 12 + (date.month - 1) + months;
  const int year = static_cast<int>(std::clamp<int64_t>(index / 12, 1, 9999));
  const int month = static_cast<int>(index / 12 < 1 ? 1 : index / 12 > 9999 ? 12 : index % 12 + 1);
  const int day = std::min(date.day, DaysInMonth(year, month));
  // The time of day is added back afterwards because the constructor takes whole milliseconds and
  // ticks are finer.
  return DateTime(year, month, day, 0, 0, 0, 0, kind_).Add(TimeOfDay());
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const auto clock = WallClock::Current();
  // The offset is looked up by UTC time, which is not known yet, so a first guess uses the local
  // ticks in its place. In a zone going from +1 to +2 at 01:00 UTC, local 01:30 first finds +2 and
  // guesses 23:30 the day before; the second lookup there finds +1 and gives the right 00:30.
  const int64_t guess = ticks_ - clock->UtcOffset(ticks_).Ticks();
  return DateTime(ticks_ - clock->UtcOffset(guess).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + WallClock::Current()->UtcOffset(ticks_).Ticks(), DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
  if (kind_ == DateTimeKind::Utc) return TimeSpan();
  return TimeSpan(ticks_ - ToUniversalTime().ticks_);
}

int64_t DateTime::ToFileTimeUtc() const {
  const int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  return std::max<int64_t>(0, utc - FileTimeEpochTicks);
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
  // The upper limit is tested before the sum, so a huge file time cannot overflow it.
  const int64_t ticks = fileTime < 0                               ? FileTimeEpochTicks
                        : fileTime > MaxTicks - FileTimeEpochTicks ? MaxTicks
                                                                   : FileTimeEpochTicks + fileTime;
  return DateTime(ticks, DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view requested, const Culture& culture) const {
  std::string storage;
  const std::string_view format = Expand(requested, culture, storage);
  const Civil date = CivilOf(ticks_);
  // Padding to seven digits keeps the leading zeros of the fraction: 420000 ticks is "0420000",
  // and "fff" writes "042". Shorter runs cut the digits and do not round.
  const std::string fraction = Padded(ticks_ % TimeSpan::TicksPerSecond, 7);
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    const size_t n = RunLength(format, i);
    const int count = static_cast<int>(n);
    switch (c) {
      case 'y':
        out += count == 1 ? std::to_string(date.year % 100)
                          : Padded(count == 2 ? date.year % 100 : date.year, count);
        break;
      case 'M':
        out += count <= 2   ? Padded(date.month, count)
               : count == 3 ? culture.AbbreviatedMonthName(date.month)
                            : culture.MonthName(date.month);
        break;
      case 'd':
        out += count <= 2   ? Padded(date.day, count)
               : count == 3 ? culture.AbbreviatedDayName(DayOfWeek())
                            : culture.DayName(DayOfWeek());
        break;
      case 'H':
        out += Padded(Hour(), std::min(count, 2));
        break;
      case 'h':
        out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(count, 2));
        break;
      case 'm':
        out += Padded(Minute(), std::min(count, 2));
        break;
      case 's':
        out += Padded(Second(), std::min(count, 2));
        break;
      case 'f':
        out += fraction.substr(0, std::min<size_t>(n, 7));
        break;
      case 'F': {
        std::string digits = fraction.substr(0, std::min<size_t>(n, 7));
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // With nothing left of the fraction, the point before it goes too: "ss.FFF" writes "09"
        // for nine whole seconds.
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        out += digits;
        break;
      }
      case 't':
        out += (Hour() < 12 ? std::string("AM") : std::string("PM")).substr(0, count == 1 ? 1 : 2);
        break;
      case 'z':
        out += OffsetText(UtcOffset(), count);
        break;
      case 'K':
        // Unspecified times write nothing, so the text makes no claim about a zone.
        if (kind_ == DateTimeKind::Utc)
          out += 'Z';
        else if (kind_ == DateTimeKind::Local)
          out += OffsetText(UtcOffset(), 3);
        break;
      case '\'':
      case '"': {
        const size_t end = format.find(c, i + 1);
        out += format.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
        i = end == std::string_view::npos ? format.size() : end + 1;
        continue;
      }
      case '\\':
        if (i + 1 < format.size()) out += format[i + 1];
        // Skips the escaped character as well, so it does not join a run: after a backslash, the
        // first d of "dd" is literal and the second is a field.
        i += 2;
        continue;
      case '%':
        ++i;
        continue;
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view requested,
                                             DateTimeKind assume) {
  std::string storage;
  // Names are matched in English whatever the current culture, and "d" and "G" mean month first.
  const std::string_view format = Expand(requested, Culture::Invariant(), storage);
  Reader in(text);
  Fields fields;
  if (!ParsePattern(in, format, Culture::Invariant(), fields)) return std::nullopt;
  // The "u" pattern holds its Z as quoted text, so ParsePattern sets no offset; the zero offset
  // makes Build take the time as UTC.
  if (requested == "u") fields.offset = TimeSpan();
  return Build(fields, assume);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, const Culture& culture) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // Trying ISO first does not hide culture dates: ISO needs four digits before the first
  // separator, while a culture date has at most two.
  if (auto iso = ParseIso(text)) return iso;
  return ParseCultureDate(text, culture);
}

}  // namespace engine
