/*
 * Implements delayed switching of objects, recursive tags and layers, a real-time wait, and number
 * and timer texts. The delayed calls return at once and leave the work to a routine; the rest
 * finish before they return. No state is kept here between calls.
 */
#include "shell/utilities/UsefulExtensions.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace shell {
namespace {

// The sign goes on after the padding, so -5 gives "-05".
std::string TwoDigits(int value) {
  const int magnitude = std::abs(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return value < 0 ? "-" + digits : digits;
}

// Parameters are taken by value because the routine outlives the call that started it. The handle
// is tested after the wait, since the object may be destroyed in the meantime.
engine::Routine SetActiveLater(engine::Ref<engine::GameObject> object, bool isActive, float delay) {
  co_await engine::WaitRealtime(delay);
  if (object) object->SetActive(isActive);
}

}  // namespace

// A new call does not cancel an earlier one: both routines run, and the one that ends last decides
// the state.
void UsefulExtensions::SetActive(engine::GameObject& gameObejct, bool isActive, float delay) {
  // A routine of the world, so that it runs even while the object is off.
  gameObejct.world().StartRoutine(
      SetActiveLater(engine::Ref<engine::GameObject>(gameObejct), isActive, delay));
}

void UsefulExtensions::DisableAfterSeconds(engine::GameObject& obj, float timer) {
  SetActive(obj, false, timer);
}

void UsefulExtensions::SetTagsRecursive(engine::GameObject& parent, const std::string& tag) {
  for (size_t i = 0; i < parent.childCount(); ++i) SetTagsRecursive(parent.child(i), tag);
  parent.SetTag(tag);
}

void UsefulExtensions::SetLayersRecursive(engine::GameObject& parent, int mask) {
  for (size_t i = 0; i < parent.childCount(); ++i) SetLayersRecursive(parent.child(i), mask);
  parent.SetLayer(mask);
}

engine::Routine UsefulExtensions::WaitSeconds(float seconds) {
  // Drops the fraction of a millisecond: 1.2345 s waits 1.234 s.
  const double milliseconds = std::trunc(static_cast<double>(seconds) * 1000.0);
  co_await engine::WaitRealtime(static_cast<float>(milliseconds / 1000.0));
}

std::string UsefulExtensions::ToTimerString(engine::TimeSpan span, bool ignoreSeconds) {
  // Strictly more than one day: exactly 24 hours falls through to "24h 00min".
  if (span.TotalDays() > 1) return std::to_string(span.Days()) + "d " + TwoDigits(span.Hours()) + "h";
  if (span.TotalHours() >= 1 || ignoreSeconds) {
    // Whole hours come from the ticks, because Hours() leaves out full days and would show 0 for a
    // span of exactly one day.
    const int64_t hours = span.Ticks() / engine::TimeSpan::TicksPerHour;
    return std::to_string(hours) + "h " + TwoDigits(span.Minutes()) + "min";
  }
  if (span.TotalMinutes() >= 1)
    return std::to_string(span.Minutes()) + "min " + TwoDigits(span.Seconds()) + "s";
  return std::to_string(span.Seconds()) + "s";
}

int64_t UsefulExtensions::Round(int64_t value) {
  // Values below 10, negative ones included, come back unchanged.
  if (value < 10) return value;
  if (value < 100) return value / 10 * 10;
  if (value < 1000) return value / 100 * 100;
  if (value < 10000) return value / 1000 * 1000;
  // The step stays at 10000 from here up, so 123456 gives 120000.
  return value / 10000 * 10000;
}

int64_t UsefulExtensions::Round(int64_t value, int64_t factor) {
  if (value < factor) return value;
  // Guards the division below; a negative value with factor 0 has already been returned as it is.
  if (factor == 0) return 0;
  return factor * (value / factor);
}

std::string UsefulExtensions::NumberToOrdinal(int number) {
  const std::string digits = std::to_string(number);
  if (number <= 0) return digits;
  // The last two digits go first, so 111 gives "111th" while 121 goes on to the last digit and
  // gives "121st".
  switch (number % 100) {
    case 11:
    case 12:
    case 13:
      return digits + "th";
    default:
      break;
  }
  switch (number % 10) {
    case 1:
      return digits + "st";
    case 2:
      return digits + "nd";
    case 3:
      return digits + "rd";
    default:
      return digits + "th";
  }
}

}  // namespace shell
