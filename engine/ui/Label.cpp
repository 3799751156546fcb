/*
 * Turns a label's text into styled runs, measures it and finds the font size that fits its
 * rectangle. The runs are parsed on demand and cached; preferred sizes, layout, link lookup and
 * the letter count all read them. The setters drop the caches they affect and then call
 * MarkChanged. Layout, Fits and LinkAt all ask EffectiveFontSize for the size, so they agree on
 * what is drawn.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

constexpr float kLineHeight = TextLayout::kLineHeight;

// One measurer shared by all labels. It starts out empty, which makes Measure fall back to
// EstimateWidth.
Label::Measurer& CurrentMeasurer() {
  static Label::Measurer measurer;
  return measurer;
}

// Moves with every new measurer, so fitted sizes are fitted again.
int& MeasurerGeneration() {
  static int generation = 0;
  return generation;
}

// Without real font metrics: half an em per character (UTF-8 code point), a bit more in bold.
float EstimateWidth(std::string_view text, float fontSize, bool bold) {
  std::size_t codePoints = 0;
  for (const char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts
    // once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
  }
  // Four characters at size 36 come to 72 units, or 79.2 in bold.
  return static_cast<float>(codePoints) * fontSize * (bold ? 0.55f : 0.5f);
}

}  // namespace

void Label::SetMeasurer(Measurer measurer) {
  CurrentMeasurer() = std::move(measurer);
  ++MeasurerGeneration();
}

float Label::Measure(std::string_view text, float fontSize, bool bold) {
  const Measurer& measurer = CurrentMeasurer();
  return measurer ? measurer(text, fontSize, bold) : EstimateWidth(text, fontSize, bold);
}

void Label::SetText(std::string text) {
  // Setting the same text again returns early, which also keeps the per-letter styles.
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
  lettersValid_ = false;
  MarkChanged();
}

void Label::SetFontSize(float size) {
  // Rejecting NaN, infinity, zero and negatives keeps fontSize_ positive, which the size /
  // fontSize_ scales below rely on.
  if (!std::isfinite(size) || size <= 0.0f || size == fontSize_) return;
  fontSize_ = size;
  // The letters stay valid here: a new size changes the runs but not which characters are visible.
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
  // The colour is compared on each call because its change does not reset runsValid_. A rebuild
  // replaces the contents of runs_, so don't hold on to a run across one.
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

// Run sizes are stored for fontSize_, so each is scaled by size / fontSize_, which keeps <size>
// runs in proportion. The width of a line carries over from run to run and is reset only at a line
// break.
float Label::PreferredWidthAt(float size) const {
  const float scale = size / fontSize_;
  float widest = 0.0f;
  float line = 0.0f;
  for (const TextRun& run : runs()) {
    std::string_view rest = run.text;
    while (true) {
      const std::size_t newline = rest.find('\n');
      // Without a line break, newline is npos and substr takes the whole rest. "ab\ncd" at 36 with
      // the estimate gives 36 for each line, so the widest is 36.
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

// Every line is charged at the tallest run's size, and empty text still counts as one line. Only
// line breaks in the text count here, not those added by word wrap.
float Label::preferredHeight() const {
  const std::string plain = plainText();
  const auto lines = 1 + std::count(plain.begin(), plain.end(), '\n');
  float tallest = fontSize_;
  for (const TextRun& run : runs()) tallest = std::max(tallest, run.size);
  return static_cast<float>(lines) * tallest * kLineHeight;
}

TextLayout Label::LayoutAt(float size) const {
  const RectTransform* rect = rectTransform();
  const Rect area = rect != nullptr ? rect->rect() : Rect{};
  return TextLayout::Build(runs(), area, alignment, rightToLeft, size / fontSize_,
                           wordWrap ? area.width : 0.0f);
}

bool Label::FitsAt(float size) const {
  const RectTransform* rect = rectTransform();
  if (rect == nullptr) return true;
  const float width = rect->rect().width, height = rect->rect().height;
  if (!wordWrap) {
    const float scale = size / fontSize_;
    // Height grows linearly with the size, so the unscaled height is multiplied instead of
    // computed again.
    return PreferredWidthAt(size) <= width + 0.5f && preferredHeight() * scale <= height + 0.5f;
  }
  const TextLayout layout = LayoutAt(size);
  float total = 0.0f;
  for (const TextLayout::Line& line : layout.lines()) {
    // Even after wrapping, a line can be too wide when it has no place to break.
    if (line.width > width + 0.5f) return false;
    total += line.height;
  }
  return total <= height + 0.5f;
}

// The largest whole size from high down to low that fits (low when none does).
float Label::FitSize(float low, float high) const {
  if (FitsAt(high)) return high;
  float lo = std::floor(low), hi = std::floor(high);
  // When even the smallest size is too big, low is returned anyway, so callers must not take the
  // result as proof of a fit.
  if (lo >= hi || !FitsAt(lo)) return low;
  // Fitting is monotonic in the size: halve the range.
  while (hi - lo > 1.0f) {
    // lo is a size known to fit. From 10 to 72 with 30 the largest that fits, mid goes 41, 25, 33,
    // 29, 31, 30 and the loop stops at lo 30, hi 31.
    const float mid = std::floor((lo + hi) * 0.5f);
    (FitsAt(mid) ? lo : hi) = mid;
  }
  return lo;
}

float Label::EffectiveFontSize() const {
  const RectTransform* rect = rectTransform();
  if ((!autoSize && !shrinkToFit) || rect == nullptr) return fontSize_;
  const float width = rect->rect().width, height = rect->rect().height;
  // These switches are public fields without setters, so they are packed into the cache key:
  // autoSize with wordWrap gives 3. The initial fitMode_ of -1 matches no real mode, which forces
  // the first fit.
  const int mode = (autoSize ? 1 : 0) | (wordWrap ? 2 : 0) | (rightToLeft ? 4 : 0);
  if (fitChange_ == changeCount() && fitWidth_ == width && fitHeight_ == height && fitMode_ == mode &&
      fitMin_ == minFontSize && fitMax_ == maxFontSize && fitMeasurer_ == MeasurerGeneration())
    return fitSize_;
  float size = fontSize_;
  if (autoSize) {
    // Swapped limits are tolerated: a minimum of 40 and a maximum of 20 give the single size 20.
    // Nothing below 1 is tried.
    const float low = std::max(1.0f, std::min(minFontSize, maxFontSize));
    size = FitSize(low, std::max(low, std::floor(maxFontSize)));
  } else if (!FitsAt(fontSize_)) {
    size = FitSize(std::max(1.0f, fontSize_ * kShrinkFloor), fontSize_);
  }
  // Store the whole key together with the size; any input added to the fit must also be stored
  // here and compared above.
  fitChange_ = changeCount();
  fitWidth_ = width;
  fitHeight_ = height;
  fitMode_ = mode;
  fitMin_ = minFontSize;
  fitMax_ = maxFontSize;
  fitMeasurer_ = MeasurerGeneration();
  fitSize_ = size;
  return size;
}

TextLayout Label::Layout() const { return LayoutAt(EffectiveFontSize()); }

bool Label::Fits() const { return FitsAt(EffectiveFontSize()); }

// The point is taken to the label's local space, then glyph index leads to run index and run to
// link. The layout is built from the same runs(), so its run indices are valid here.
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
        // Continuation bytes and blanks are left out, so "a b" has two letters and index 1 is the
        // "b".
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
  // Alpha is clamped to 0..1, while SetLetterScale accepts any finite value.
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
