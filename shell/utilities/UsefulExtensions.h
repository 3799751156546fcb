#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Json.h"
#include "engine/text/TimeSpan.h"

namespace shell {

// Small general helpers: values saved as JSON text, switching objects on and
// off (also after a delay), timer texts, rounding and ordinals.
class UsefulExtensions {
 public:
  // Every present object of the list (GameObject pointers or handles).
  template <class List>
  static void SetActive(const List& list, bool isActive) {
    for (const auto& item : list) {
      if (engine::GameObject* object = Present(item)) object->SetActive(isActive);
    }
  }
  template <class List>
  static void SetActive(const List& list, bool isActive, float delay) {
    for (const auto& item : list) {
      if (engine::GameObject* object = Present(item)) SetActive(*object, isActive, delay);
    }
  }
  // After `delay` seconds of real time, when the object still exists.
  static void SetActive(engine::GameObject& gameObejct, bool isActive, float delay);
  // Deactivates the object after `timer` seconds of real time, unless it was
  // destroyed meanwhile.
  static void DisableAfterSeconds(engine::GameObject& obj, float timer);
  // Children first, depth first, then the parent.
  static void SetTagsRecursive(engine::GameObject& parent, const std::string& tag);
  static void SetLayersRecursive(engine::GameObject& parent, int mask);
  // Awaitable in a routine: resumes after `seconds` of real time, counted in
  // whole milliseconds.
  static engine::Routine WaitSeconds(float seconds);

  // The value saved under `key` as JSON; the default when the entry is
  // missing, empty or not JSON of a T.
  template <class T>
  static T GetClass(std::string_view key, T defaultReturn) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultReturn;
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) return defaultReturn;
    return engine::Json::ReadOr<T>(text, std::move(defaultReturn));
  }

  // Saves the value as JSON text and makes it durable at once.
  template <class T>
  static void SaveClass(std::string_view key, const T& classToSave) {
    // Saved values: the store takes every write and reports a failed save to the player itself.
    engine::PlayerPrefs::SetString(key, engine::Json::Write(classToSave)).IgnoreError();
    engine::PlayerPrefs::Save().IgnoreError();
  }

  // "2d 05h", "3h 07min", "4min 09s", "9s".
  static std::string ToTimerString(engine::TimeSpan span, bool ignoreSeconds = false);
  // Cuts a value down to one significant digit, from 10 up (57 -> 50).
  static int64_t Round(int64_t value);
  // Cuts a value down to a multiple of `factor` unless it is below it.
  static int64_t Round(int64_t value, int64_t factor);
  // "1st", "2nd", "11th", "22nd", "101st"; 0 or less as plain digits.
  static std::string NumberToOrdinal(int number);

 private:
  static engine::GameObject* Present(engine::GameObject* object) { return object; }
  static engine::GameObject* Present(const engine::Ref<engine::GameObject>& object) { return object.Get(); }
};

}  // namespace shell
