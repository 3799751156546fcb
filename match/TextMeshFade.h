#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class TextMesh;
}

namespace match {

// A fade of a table text's alpha (its colour otherwise kept), targeted at the
// text so Tweens::Kill(&text) stops it.
engine::Tween DoTextFade(engine::TextMesh& text, float alpha, float duration);
void SetTextAlpha(engine::TextMesh& text, float alpha);

}  // namespace match
