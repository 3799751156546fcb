/*
 * Builds tweens for UI elements by giving a driver to the TweenManager of the element's own world,
 * rather than the current world. Simple properties go through one helper that takes a getter and a
 * setter; counters and single letters bring drivers of their own. The element's address is passed
 * along as the target in each case.
 */
#include "engine/tween/UiTweens.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/tween/CounterTweenDriver.h"
#include "engine/tween/LetterTweenDriver.h"
#include "engine/tween/TargetTweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Takes plain function pointers, so the lambdas passed in must not capture. Callers spell out C
// and T because a lambda converts to a function pointer only once the types are fixed, not during
// deduction.
template <class C, class T>
Tween Property(C& target, T (*get)(const C&), void (*set)(C&, const T&), T to, float duration) {
  // The type of world() depends on C, so `template` is needed for System<...> to parse.
  return target.world().template System<TweenManager>().Create(
      std::make_unique<TargetTweenDriver<C, T>>(target, get, set, to), duration, &target);
}

}  // namespace

Tween DoFade(Graphic& graphic, float alpha, float duration) {
  return Property<Graphic, float>(
      graphic, [](const Graphic& g) { return g.alpha(); }, [](Graphic& g, const float& a) { g.SetAlpha(a); },
      alpha, duration);
}

Tween DoColor(Graphic& graphic, Color color, float duration) {
  return Property<Graphic, Color>(
      graphic, [](const Graphic& g) { return g.color(); }, [](Graphic& g, const Color& c) { g.SetColor(c); },
      color, duration);
}

Tween DoFade(CanvasGroup& group, float alpha, float duration) {
  return Property<CanvasGroup, float>(
      group, [](const CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, alpha, duration);
}

Tween DoFillAmount(Image& image, float amount, float duration) {
  return Property<Image, float>(
      image, [](const Image& i) { return i.fillAmount(); },
      [](Image& i, const float& f) { i.SetFillAmount(f); }, amount, duration);
}

// The start is given by the caller, not read from the label; an empty `format` is passed on as it
// is.
Tween DoCounter(Label& label, std::int64_t from, std::int64_t to, float duration,
                std::function<std::string(std::int64_t)> format) {
  return label.world().System<TweenManager>().Create(
      std::make_unique<CounterTweenDriver>(label, from, to, std::move(format)), duration, &label);
}

Tween DoFadeLetter(Label& label, int index, float alpha, float duration) {
  return label.world().System<TweenManager>().Create(
      std::make_unique<LetterTweenDriver>(label, index, LetterTweenDriver::Property::Alpha, alpha), duration,
      &label);
}

Tween DoScaleLetter(Label& label, int index, float scale, float duration) {
  return label.world().System<TweenManager>().Create(
      std::make_unique<LetterTweenDriver>(label, index, LetterTweenDriver::Property::Scale, scale), duration,
      &label);
}

}  // namespace engine
