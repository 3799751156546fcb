#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextAlignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A text element. With `richText` the text may carry <b>, <size=N> and <color=...> tags
// (see RichText). Sizes are estimated by a measurer the desktop front end can replace with
// its font's metrics; `autoSize` picks the largest font size from min to max that fits,
// `shrinkToFit` draws at the font size unless the text would leave its rectangle, then at the
// largest size down to `kShrinkFloor` of it that fits. With `wordWrap` a line longer than the
// rectangle breaks after a space (or between two CJK characters) before anything shrinks.
class Label final : public Graphic {
 public:
  // Width of `text` (no tags) in one style, in canvas units.
  using Measurer = std::function<float(std::string_view text, float fontSize, bool bold)>;
  static void SetMeasurer(Measurer measurer);
  static float Measure(std::string_view text, float fontSize, bool bold);

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool bold);

  bool richText = true;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool autoSize = false;
  float minFontSize = 10.0f;
  float maxFontSize = 72.0f;
  bool shrinkToFit = false;
  bool wordWrap = false;
  static constexpr float kShrinkFloor = 0.3f;
  bool rightToLeft = false;

  // The text split into styled runs (one plain run without rich text).
  const std::vector<TextRun>& runs() const;
  std::string plainText() const;
  // Width the text needs on one line (the widest line when it has several).
  float preferredWidth() const;
  float preferredHeight() const;
  // The size it is drawn at: fontSize, or the auto-size result for its rectangle.
  float EffectiveFontSize() const;
  // The lines and glyph boxes as drawn, in the rectangle's local units.
  TextLayout Layout() const;
  // Whether the text as drawn stays inside its rectangle (half a unit of slack).
  bool Fits() const;
  // The address of the <link> whose letters are under the point (screen pixels); empty
  // when the point is on no link.
  std::string LinkAt(Vector2 screenPoint) const;

  // Per-letter look, for letters that pop in one by one. Letters are the visible
  // (non-blank) characters of the plain text; a new text resets them all to plain.
  struct LetterStyle {
    float alpha = 1.0f;
    float scale = 1.0f;
  };
  int letterCount() const;
  LetterStyle letter(int index) const;
  // Out-of-range letters are ignored.
  void SetLetterAlpha(int index, float alpha);
  void SetLetterScale(int index, float scale);

 private:
  float PreferredWidthAt(float fontSize) const;
  bool FitsAt(float size) const;
  float FitSize(float low, float high) const;
  TextLayout LayoutAt(float size) const;

  std::string text_;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  mutable std::vector<TextRun> runs_;
  std::vector<LetterStyle>& Letters() const;

  mutable bool runsValid_ = false;
  mutable std::vector<LetterStyle> letters_;
  mutable bool lettersValid_ = false;
  mutable Color runsColor_;
  // The last fitted size and what it was fitted for.
  mutable float fitSize_ = 0.0f;
  mutable float fitWidth_ = -1.0f, fitHeight_ = -1.0f;
  mutable std::uint64_t fitChange_ = 0;
  mutable int fitMode_ = -1;
  mutable float fitMin_ = 0.0f, fitMax_ = 0.0f;
  mutable int fitMeasurer_ = -1;
};

}  // namespace engine
