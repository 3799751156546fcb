/*
 * Reads a timed script into a list of events sorted by time, stopping at the first line that is
 * wrong. ParseScript cuts the text into lines, ParseLine takes the time and the command name off
 * the front, and ParseArgs reads what is left in the shape the command table gives. The helpers
 * work on views into the caller's text; an event copies what it keeps, so the list outlives that
 * text.
 */
#include "app/cli/Script.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/cli/Options.h"
#include "app/input/KeyNames.h"
#include "base/TextFile.h"

namespace app {
namespace {

using Kind = ScriptEvent::Kind;

// Dropping '\r' as well lets a file with Windows line ends parse like any other.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next blank-separated word; `rest` keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
  // From "1.5 click 270 900" the first call returns "1.5" and leaves "click 270 900". With nothing
  // left the word is empty, which ParseNumber refuses.
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
  const std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

template <class T>
bool ParseNumber(std::string_view word, T& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

struct Command {
  std::string_view name;
  Kind kind;
  enum class Args { None, Point, Key, Rest } args;
};

// Names are compared whole, so "key" cannot catch "key-down" and the order of rows is free. A new
// command needs a row here, and new code in ParseArgs only if its arguments have a new shape.
constexpr Command kCommands[] = {
    {"click", Kind::Click, Command::Args::Point},
    {"press", Kind::Press, Command::Args::Point},
    {"move", Kind::Move, Command::Args::Point},
    {"release", Kind::Release, Command::Args::Point},
    {"click-object", Kind::ClickObject, Command::Args::Rest},
    {"key", Kind::Key, Command::Args::Key},
    {"key-down", Kind::KeyDown, Command::Args::Key},
    {"key-up", Kind::KeyUp, Command::Args::Key},
    {"type", Kind::Type, Command::Args::Rest},
    {"screenshot", Kind::Screenshot, Command::Args::Rest},
    {"texts", Kind::Texts, Command::Args::Rest},
    {"quit", Kind::Quit, Command::Args::None},
};

base::Status ParseArgs(const Command& command, std::string_view rest, ScriptEvent& event) {
  switch (command.args) {
    case Command::Args::None:
      if (!rest.empty()) return base::Error{"\"" + std::string(command.name) + "\" takes no arguments"};
      return {};
    case Command::Args::Point: {
      float x = 0, y = 0;
      // Declarators run in order, so X is taken before Y; as two arguments of one call their order
      // would not be fixed.
      const std::string_view xs = NextWord(rest), ys = NextWord(rest);
      // Text still in rest means a third argument. There is no upper limit, as the window's size
      // is not known here.
      if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !rest.empty() || x < 0 || y < 0)
        return base::Error{"\"" + std::string(command.name) + "\" wants two pixel coordinates X Y"};
      event.point = {x, y};
      return {};
    }
    case Command::Args::Key: {
      const std::string_view name = NextWord(rest);
      const auto key = KeyFromName(name);
      if (!key) return base::Error{"unknown key \"" + std::string(name) + "\""};
      if (!rest.empty()) return base::Error{"\"" + std::string(command.name) + "\" wants one key name"};
      event.key = *key;
      return {};
    }
    case Command::Args::Rest:
      if (rest.empty()) return base::Error{"\"" + std::string(command.name) + "\" wants an argument"};
      // Blanks inside the argument survive, so typed text and file names may contain spaces; those
      // at either end are already trimmed.
      event.text = std::string(rest);
      return {};
  }
  return {};
}

base::Result<ScriptEvent> ParseLine(std::string_view line, int number) {
  std::string_view rest = line;
  ScriptEvent event;
  event.line = number;
  const std::string_view time = NextWord(rest);
  if (!ParseNumber(time, event.time) || event.time < 0)
    return base::Error{"a line starts with its time in seconds, not \"" + std::string(time) + "\""};
  if (event.time > kLatestGameSeconds)
    return base::Error{"the time \"" + std::string(time) + "\" is past a day of game time (" +
                       std::to_string(static_cast<int>(kLatestGameSeconds)) + " s at most)"};
  const std::string_view name = NextWord(rest);
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    event.kind = command.kind;
    if (const auto status = ParseArgs(command, rest, event); !status) return status.error();
    return event;
  }
  return base::Error{"unknown command \"" + std::string(name) + "\""};
}

}  // namespace

base::Result<std::vector<ScriptEvent>> ParseScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  int number = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = Trim(text.substr(0, newline));
    // A last line without a newline empties the text, which ends the loop.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // Blank and comment lines are counted too, so the number in a message matches the one an
    // editor shows.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    auto event = ParseLine(line, number);
    if (!event.ok())
      return base::Error{"script line " + std::to_string(number) + ": " + event.error().message};
    // Equal times pass, so a press and a release both at 2.0 keep their written order. Comparing
    // with the last event alone is enough to keep the whole list sorted.
    if (!events.empty() && event.value().time < events.back().time)
      return base::Error{"script line " + std::to_string(number) + ": its time is before the line above's"};
    events.push_back(std::move(event).value());
  }
  return events;
}

base::Result<std::vector<ScriptEvent>> LoadScriptFile(const std::filesystem::path& path) {
  auto text = base::ReadTextFile(path, kScriptCap);
  if (!text.ok()) return base::Error{"cannot read the script " + text.error().message};
  return ParseScript(text.value());
}

}  // namespace app
