/*
 * Plays a label's letters out and in with two sequences, one that hides them and one that reveals
 * them; each new play kills both, so plays never overlap.
 */
#include "match/results/TextAnimator.h"

#include "engine/scene/CloneMap.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Label.h"

namespace match {

void TextAnimator::PlayAnimation(float interval) {
  _hide.Kill();
  _reveal.Kill();
  if (!text) return;
  engine::Label& label = *text;
  const int letters = label.letterCount();
  // A play cut short leaves letters mid-bounce.
  for (int k = 0; k < letters; ++k) label.SetLetterScale(k, 1);
  _hide = engine::Tweens::CreateSequence();
  for (int k = 0; k < letters; ++k) _hide.Join(engine::DoFadeLetter(label, k, 0, 0.01f));
  _reveal = engine::Tweens::CreateSequence().AppendInterval(interval).AppendInterval(interval);
  for (int k = 0; k < letters; ++k) {
    // A joined tween's delay also moves the start of the next Join, so two joins space the letters
    // by 2 * animationDelay: at 0.05, letter 3 fades in from interval + 0.35 s.
    _reveal.Join(engine::DoFadeLetter(label, k, 1, animationTime).SetDelay(animationDelay));
    _reveal.Join(engine::DoScaleLetter(label, k, 2, animationTime)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .SetDelay(animationDelay));
  }
}

void TextAnimator::RemapReferences(const engine::CloneMap& map) { map.Remap(text); }

}  // namespace match
