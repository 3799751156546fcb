/*
 * Splits tagged text into runs of uniform style. Parse walks the text once, and ReadTag decides at
 * each '<' whether a known, well-formed tag starts there; if not, the character is kept as text.
 * Open tags live on a stack of styles, so a closing tag brings back the style that was in force
 * before. Strip reuses Parse, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<float> ParseSize(std::string_view text) {
  float value = 0.0f;
  // The number must fill the whole value, so "12px" is refused. The negated test also catches NaN.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f) || value > 10000.0f) {
    return std::nullopt;
  }
  return value;
}

enum class TagKind { None, Bold, Size, Color, Link };

// The link is a view into the parsed text and must not outlive it. A refused tag may still have a
// length, so check kind first.
struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  std::size_t length = 0;
  float size = 0.0f;
  Color color;
  std::string_view link;
};

// A tag value with or without quotes around it.
std::string_view Unquoted(std::string_view value) {
  // The two quotes must be the same character, and the length test keeps a lone quote as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The tag at the start of `text`, if it is one of ours and well formed.
Tag ReadTag(std::string_view text) {
  // The first '>' ends the tag, even inside a quoted value.
  const std::size_t close = text.find('>');
  if (text.empty() || text[0] != '<' || close == std::string_view::npos) return {};
  std::string_view body = text.substr(1, close - 1);
  Tag tag;
  tag.length = close + 1;
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "b") tag.kind = TagKind::Bold;
    if (body == "size") tag.kind = TagKind::Size;
    if (body == "color") tag.kind = TagKind::Color;
    if (body == "link") tag.kind = TagKind::Link;
    return tag;
  }
  if (body == "b") {
    tag.kind = TagKind::Bold;
  } else if (body.starts_with("size=")) {
    // Unlike link and color values, a size is not unquoted, so size="20" stays text.
    if (const auto size = ParseSize(body.substr(5))) {
      tag.kind = TagKind::Size;
      tag.size = *size;
    }
  } else if (body.starts_with("link=")) {
    tag.link = Unquoted(body.substr(5));
    if (!tag.link.empty()) tag.kind = TagKind::Link;
  } else if (body.starts_with("color=")) {
    if (const auto color = RichText::ParseColor(Unquoted(body.substr(6)))) {
      tag.kind = TagKind::Color;
      tag.color = *color;
    }
  }
  return tag;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    const std::string_view hex = text.substr(1);
    int digits[8] = {};
    // Only eight digits are stored; longer values fail the length checks below.
    for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    if (hex.size() == 3 || hex.size() == 4) {
      // Times 17 doubles a digit: f gives 255 and 8 gives 136, the same as 88 in the long form.
      const auto channel = [&](std::size_t i) { return static_cast<float>(digits[i] * 17) / 255.0f; };
      return Color{channel(0), channel(1), channel(2), hex.size() == 4 ? channel(3) : 1.0f};
    }
    if (hex.size() == 6 || hex.size() == 8) {
      // Here i is the first digit of a pair: in "#ff8800" channel(2) reads 8 and 8, giving 136 /
      // 255.
      const auto channel = [&](std::size_t i) {
        return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f;
      };
      return Color{channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 1.0f};
    }
    return std::nullopt;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"black", Color::black()},
      {"white", Color::white()},
      {"red", Color::red()},
      {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
      {"lime", Color::green()},
      {"blue", Color::blue()},
      {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
      {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
      {"grey", Color::gray()},
      {"gray", Color::gray()},
      {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
      {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
  };
  // Names must match exactly, so "Red" is not found.
  for (const Named& named : kNames) {
    if (named.name == text) return named.color;
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
  std::vector<TextRun> runs;
  // styles holds the base plus one entry per open tag, so it is always one longer than open and
  // back() is valid.
  std::vector<TextRun> styles{base};
  std::vector<TagKind> open;
  TextRun current = base;
  current.text.clear();
  const auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const Tag tag = text[i] == '<' ? ReadTag(text.substr(i)) : Tag{};
    // Only the innermost tag can be closed: in "<b><size=20>x</b>" the "</b>" shows as text.
    const bool matchesOpen = tag.closing && !open.empty() && open.back() == tag.kind;
    if (tag.kind == TagKind::None || (tag.closing && !matchesOpen)) {
      // Just one character is consumed, so in "<<b>" the second '<' still opens bold.
      current.text += text[i++];
      continue;
    }
    // Text gathered so far belongs to the old style and must go out before the style changes.
    // Empty runs are never added, so empty text gives no runs.
    flush();
    if (tag.closing) {
      open.pop_back();
      styles.pop_back();
    } else {
      // Starting from the top style lets nested tags inherit what they don't set.
      TextRun style = styles.back();
      if (tag.kind == TagKind::Bold) style.bold = true;
      if (tag.kind == TagKind::Size) style.size = tag.size;
      if (tag.kind == TagKind::Color) style.color = tag.color;
      if (tag.kind == TagKind::Link) style.link = std::string(tag.link);
      styles.push_back(style);
      open.push_back(tag.kind);
    }
    const TextRun& style = styles.back();
    current.size = style.size;
    current.color = style.color;
    current.bold = style.bold;
    current.link = style.link;
    i += tag.length;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const TextRun& run : Parse(text, TextRun{})) out += run.text;
  return out;
}

}  // namespace engine
