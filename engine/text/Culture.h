#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The conventions of a language and region for numbers and dates, from ICU.
// The invariant culture (name "") uses "," for groups, "." for decimals and
// English month names, whatever the machine's language.
class Culture {
 public:
  static Culture Invariant();
  // A culture by its tag, such as "en-US", "en-GB" or "fr-FR"; "" is the
  // invariant culture. Tags ICU does not know get the conventions of their
  // language or, failing that, the invariant ones.
  static Culture Get(std::string_view name);

  // The culture used when none is given: the machine's (LC_ALL, LANG; "C"
  // and "POSIX" mean invariant) until SetCurrent chooses another.
  static Culture Current();
  static void SetCurrent(const Culture& culture);

  const std::string& Name() const { return data_->name; }
  const std::string& GroupSeparator() const { return data_->groupSeparator; }
  const std::string& DecimalSeparator() const { return data_->decimalSeparator; }
  const std::string& NegativeSign() const { return data_->negativeSign; }
  // month runs from 1 (January) to 12; other numbers give the empty text.
  std::string MonthName(int month) const;
  std::string AbbreviatedMonthName(int month) const;
  // dayOfWeek runs from 0 (Sunday) to 6.
  std::string DayName(int dayOfWeek) const;
  std::string AbbreviatedDayName(int dayOfWeek) const;

  bool operator==(const Culture& other) const { return Name() == other.Name(); }

 private:
  struct Data {
    std::string name;
    std::string groupSeparator;
    std::string decimalSeparator;
    std::string negativeSign;
    std::string months[12];
    std::string abbreviatedMonths[12];
    std::string days[7];
    std::string abbreviatedDays[7];
  };
  explicit Culture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  static std::shared_ptr<const Data> Build(const std::string& name);

  std::shared_ptr<const Data> data_;
};

}  // namespace engine
