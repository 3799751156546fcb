/*
 * Translates between key names and engine keys, both ways from one table, so a new row serves both
 * directions. Each lookup walks the table from the top and stops at the first match; a miss gives
 * an empty optional one way and the text None the other.
 */
#include "app/input/KeyNames.h"

#include <array>
#include <utility>

namespace app {
namespace {

using engine::KeyCode;

// The length has to change with the rows: too many rows do not compile, and too few leave empty
// pairs at the end.
constexpr std::array<std::pair<std::string_view, KeyCode>, 64> kNames{{
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Delete", KeyCode::Delete},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
}};

}  // namespace

// Only a single lower-case letter is changed before the search: q becomes Q, while escape stays as
// it is and is not found.
std::optional<engine::KeyCode> KeyFromName(std::string_view name) {
  // Declared outside the if because name may point into it until the loop is done.
  char upper[2] = {};
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    upper[0] = static_cast<char>(name[0] - 'a' + 'A');
    name = std::string_view(upper, 1);
  }
  for (const auto& [known, key] : kNames) {
    if (known == name) return key;
  }
  return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run. None has no row, so
// KeyFromName does not take it back.
std::string_view KeyName(engine::KeyCode key) {
  for (const auto& [name, known] : kNames) {
    if (known == key) return name;
  }
  return "None";
}

}  // namespace app
