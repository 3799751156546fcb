#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

// Tween shortcuts on UI elements; each is tagged with its element as target and stops
// when the element is destroyed.

// Alpha / colour of an image or label.
Tween DoFade(Graphic& graphic, float alpha, float duration);
Tween DoColor(Graphic& graphic, Color color, float duration);
Tween DoFade(CanvasGroup& group, float alpha, float duration);
Tween DoFillAmount(Image& image, float amount, float duration);
// Counts the label's text from `from` to `to`; by default the number with group
// separators of the current culture ("N0").
Tween DoCounter(Label& label, std::int64_t from, std::int64_t to, float duration,
                std::function<std::string(std::int64_t)> format = {});

// One letter of a label (see Label::LetterStyle); all tagged with the label.
Tween DoFadeLetter(Label& label, int index, float alpha, float duration);
Tween DoScaleLetter(Label& label, int index, float scale, float duration);

}  // namespace engine
