/*
 * Stores integers as decimal text in the secure preferences and reads them back through a strict
 * parser. CloudTryReadInt keeps three outcomes apart, a value, no entry and an error, while
 * CloudReadInt folds the last two into -1. Read and write failures are logged here as well as
 * reported to the caller.
 */
#include "shell/saved/CloudSaveIOS.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace shell {
namespace {

constexpr const char* kReadError = "----------------> ICloud read error <---------------";
constexpr const char* kWriteError = "----------------> ICloud write error <---------------";

std::optional<int> ParseDecimal(std::string_view text) {
  // Spaces and tab, line feed, vertical tab, form feed and carriage return.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // One sign at most: "+-5" is not a number.
  if (!text.empty() && text.front() == '+') {
    // std::from_chars takes a minus but no plus, so the plus is removed here; without the next
    // check "+-5" would read as -5.
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and is refused, as is a number too
  // large for int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

base::Result<std::optional<int>> CloudSaveIOS::CloudTryReadInt(std::string_view keyNameR) {
  auto text = engine::Prefs::Current().Secure().Get(keyNameR);
  if (!text) {
    engine::Log::Info(std::string(kReadError) + text.error().message);
    return text.error();
  }
  // Checked on the raw text, so an entry of blanks alone goes on to ParseDecimal and ends as an
  // error.
  if (text.value().empty()) return std::optional<int>();
  std::optional<int> value = ParseDecimal(text.value());
  if (!value) {
    base::Error error{"secure entry " + std::string(keyNameR) + " does not hold a whole number"};
    engine::Log::Info(std::string(kReadError) + error.message);
    return error;
  }
  return value;
}

int CloudSaveIOS::CloudReadInt(std::string_view keyNameR) {
  auto value = CloudTryReadInt(keyNameR);
  // A stored -1 looks the same here as a failure or a missing entry.
  return value && value.value() ? *value.value() : -1;
}

base::Status CloudSaveIOS::CloudWriteInt(std::string_view keyNameW, int value) {
  base::Status status = engine::Prefs::Current().Secure().Set(keyNameW, std::to_string(value));
  if (!status) engine::Log::Info(std::string(kWriteError) + status.error().message);
  return status;
}

}  // namespace shell
