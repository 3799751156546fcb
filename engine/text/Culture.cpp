/*
 * Builds the number and date conventions of a culture from ICU and keeps them for reuse. Get looks
 * a tag up in a cache and runs Build on a miss; the resulting Data is immutable and shared by the
 * Culture objects made from it. Current goes through Get as well, taking its tag from the
 * environment unless the slot is already filled. One mutex guards both the cache and the slot, so
 * code holding it must not call Get.
 */
#include "engine/text/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace engine {
namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Copies up to N names starting at index first, stopping early where ICU supplies fewer; the
// remaining entries stay empty.
template <size_t N>
void CopyNames(const icu::UnicodeString* names, int32_t count, int first, std::string (&into)[N]) {
  for (size_t i = 0; i < N && first + static_cast<int32_t>(i) < count; ++i) into[i] = Utf8(names[first + i]);
}

// "fr_FR.UTF-8@euro" -> "fr-FR"; "C" and "POSIX" -> "" (invariant).
std::string CultureFromEnvironment() {
  // The first variable that is set and not empty decides, even when it means invariant: LC_ALL=C
  // hides LANG=fr_FR.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string tag(value);
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX" || tag.empty()) return "";
    for (char& c : tag) {
      if (c == '_') c = '-';
    }
    return tag;
  }
  return "";
}

std::mutex cultureMutex;

// Callers must hold cultureMutex while they use the reference. The slot stays empty until
// SetCurrent or the first Current.
std::optional<Culture>& CurrentSlot() {
  static std::optional<Culture> current;
  return current;
}

}  // namespace

std::shared_ptr<const Culture::Data> Culture::Build(const std::string& name) {
  auto data = std::make_shared<Data>();
  data->name = name;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale =
      name.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(name, status);
  // A tag ICU cannot parse keeps its own name but gets the invariant symbols.
  if (name.empty() || U_FAILURE(status)) {
    data->groupSeparator = std::string(",");
    data->decimalSeparator = std::string(".");
    data->negativeSign = std::string("-");
  } else {
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    data->groupSeparator = U_SUCCESS(status)
                               ? Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol))
                               : ",";
    data->decimalSeparator =
        U_SUCCESS(status) ? Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)) : ".";
    data->negativeSign =
        U_SUCCESS(status) ? Utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol)) : "-";
  }

  // The root locale has no real month names; the invariant culture's are English.
  const icu::Locale dateLocale = (name.empty() || U_FAILURE(status)) ? icu::Locale::getEnglish() : locale;
  // ICU calls do nothing when handed a failed status, so an earlier failure has to be cleared
  // first.
  status = U_ZERO_ERROR;
  icu::DateFormatSymbols dates(dateLocale, status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    dates = icu::DateFormatSymbols(icu::Locale::getEnglish(), status);
  }
  if (U_SUCCESS(status)) {
    using Symbols = icu::DateFormatSymbols;
    int32_t count = 0;
    const icu::UnicodeString* names = dates.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(names, count, 0, data->months);
    names = dates.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(names, count, 0, data->abbreviatedMonths);
    // ICU numbers week days from 1 (Sunday); index 0 is empty.
    names = dates.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(names, count, 1, data->days);
    names = dates.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(names, count, 1, data->abbreviatedDays);
  }
  return data;
}

Culture Culture::Invariant() { return Get(""); }

Culture Culture::Get(std::string_view name) {
  std::lock_guard lock(cultureMutex);
  static std::map<std::string, std::shared_ptr<const Data>, std::less<>> cache;
  auto found = cache.find(name);
  // Building under the lock keeps two threads from building the same new tag twice. The key is the
  // tag as given: "en-us" and "en-US" become separate entries and compare unequal.
  if (found == cache.end()) found = cache.emplace(std::string(name), Build(std::string(name))).first;
  return Culture(found->second);
}

Culture Culture::Current() {
  {
    std::lock_guard lock(cultureMutex);
    if (CurrentSlot()) return *CurrentSlot();
  }
  // Get locks the same non-recursive mutex, so it has to run between the two locked sections.
  Culture fromEnvironment = Get(CultureFromEnvironment());
  std::lock_guard lock(cultureMutex);
  // Another thread may have called SetCurrent while the lock was free; its choice wins.
  if (!CurrentSlot()) CurrentSlot() = fromEnvironment;
  return *CurrentSlot();
}

void Culture::SetCurrent(const Culture& culture) {
  std::lock_guard lock(cultureMutex);
  CurrentSlot() = culture;
}

std::string Culture::MonthName(int month) const {
  return month >= 1 && month <= 12 ? data_->months[month - 1] : "";
}

std::string Culture::AbbreviatedMonthName(int month) const {
  return month >= 1 && month <= 12 ? data_->abbreviatedMonths[month - 1] : "";
}

std::string Culture::DayName(int dayOfWeek) const {
  return dayOfWeek >= 0 && dayOfWeek <= 6 ? data_->days[dayOfWeek] : "";
}

std::string Culture::AbbreviatedDayName(int dayOfWeek) const {
  return dayOfWeek >= 0 && dayOfWeek <= 6 ? data_->abbreviatedDays[dayOfWeek] : "";
}

}  // namespace engine
