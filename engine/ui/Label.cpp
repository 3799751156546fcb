#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

constexpr float kLineHeight = TextLayout::kLineHeight;

Label::Measurer& CurrentMeasurer() {
  static Label::Measurer measurer;
  return measurer;
}

// Without real font metrics: half an em per character (UTF-8 code point), a bit more in bold.
float EstimateWidth(std::string_view text, float fontSize, bool bold) {
  std::size_t codePoints = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
  }
  return static_cast<float>(codePoints) * fontSize * (bold ? 0.55f : 0.5f);
}

}  // namespace

void Label::SetMeasurer(Measurer measurer) { CurrentMeasurer() = std::move(measurer); }

float Label::Measure(std::string_view text, float fontSize, bool bold) {
  const Measurer& measurer = CurrentMeasurer();
  return measurer ? measurer(text, fontSize, bold) : EstimateWidth(text, fontSize, bold);
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
  lettersValid_ = false;
  MarkChanged();
}

void Label::SetFontSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f || size == fontSize_) return;
  fontSize_ = size;
  runsValid_ = false;
  MarkChanged();
}

void Label::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  runsValid_ = false;
  MarkChanged();
}

const std::vector<TextRun>& Label::runs() const {
  if (!runsValid_ || runsColor_ != color()) {
    runsColor_ = color();
    const TextRun base{{}, fontSize_, color(), bold_};
    if (richText) {
      runs_ = RichText::Parse(text_, base);
    } else {
      runs_.assign(1, base);
      runs_[0].text = text_;
    }
    runsValid_ = true;
  }
  return runs_;
}

std::string Label::plainText() const {
  std::string out;
  for (const TextRun& run : runs()) out += run.text;
  return out;
}

float Label::PreferredWidthAt(float size) const {
  const float scale = size / fontSize_;
  float widest = 0.0f;
  float line = 0.0f;
  for (const TextRun& run : runs()) {
    std::string_view rest = run.text;
    while (true) {
      const std::size_t newline = rest.find('\n');
      line += Measure(rest.substr(0, newline), run.size * scale, run.bold);
      if (newline == std::string_view::npos) break;
      widest = std::max(widest, line);
      line = 0.0f;
      rest.remove_prefix(newline + 1);
    }
  }
  return std::max(widest, line);
}

float Label::preferredWidth() const { return PreferredWidthAt(fontSize_); }

float Label::preferredHeight() const {
  const std::string plain = plainText();
  const auto lines = 1 + std::count(plain.begin(), plain.end(), '\n');
  float tallest = fontSize_;
  for (const TextRun& run : runs()) tallest = std::max(tallest, run.size);
  return static_cast<float>(lines) * tallest * kLineHeight;
}

float Label::EffectiveFontSize() const {
  const RectTransform* rect = rectTransform();
  if (!autoSize || rect == nullptr) return fontSize_;
  const float width = rect->rect().width;
  const float height = rect->rect().height;
  const float low = std::max(1.0f, std::min(minFontSize, maxFontSize));
  for (float size = std::max(low, std::floor(maxFontSize)); size > low; size -= 1.0f) {
    const float scale = size / fontSize_;
    if (PreferredWidthAt(size) <= width && preferredHeight() * scale <= height) return size;
  }
  return low;
}

TextLayout Label::Layout() const {
  const RectTransform* rect = rectTransform();
  return TextLayout::Build(runs(), rect != nullptr ? rect->rect() : Rect{}, alignment, rightToLeft,
                           EffectiveFontSize() / fontSize_);
}

std::string Label::LinkAt(Vector2 screenPoint) const {
  const Vector3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
  const TextLayout layout = Layout();
  const int glyph = layout.GlyphAt({local.x, local.y});
  if (glyph < 0) return {};
  return runs()[static_cast<std::size_t>(layout.glyphs()[static_cast<std::size_t>(glyph)].run)].link;
}

}  // namespace engine

namespace engine {

std::vector<Label::LetterStyle>& Label::Letters() const {
  if (!lettersValid_) {
    std::size_t count = 0;
    for (const TextRun& run : runs()) {
      for (const char c : run.text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80 && byte != ' ' && byte != '\n' && byte != '\t' && byte != '\r') ++count;
      }
    }
    letters_.assign(count, LetterStyle{});
    lettersValid_ = true;
  }
  return letters_;
}

int Label::letterCount() const { return static_cast<int>(Letters().size()); }

Label::LetterStyle Label::letter(int index) const {
  const auto& letters = Letters();
  return index >= 0 && index < static_cast<int>(letters.size()) ? letters[static_cast<std::size_t>(index)]
                                                                : LetterStyle{};
}

void Label::SetLetterAlpha(int index, float alpha) {
  auto& letters = Letters();
  if (index < 0 || index >= static_cast<int>(letters.size()) || !std::isfinite(alpha)) return;
  letters[static_cast<std::size_t>(index)].alpha = std::clamp(alpha, 0.0f, 1.0f);
  MarkChanged();
}

void Label::SetLetterScale(int index, float scale) {
  auto& letters = Letters();
  if (index < 0 || index >= static_cast<int>(letters.size()) || !std::isfinite(scale)) return;
  letters[static_cast<std::size_t>(index)].scale = scale;
  MarkChanged();
}

}  // namespace engine
