/*
 * Builds material tweens and hands them to a tween manager. The public functions pack a colour or
 * a number into one common argument list and pass it to OnShared or OnRenderer, which create a
 * MaterialTweenDriver. The two routes differ in the manager they use, in the object the tween is
 * tagged with, and in what ends the tween early.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/MaterialTweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using Property = MaterialTweenDriver::Property;

Tween OnShared(const std::shared_ptr<Material>& material, Property property, std::string_view name,
               Color color, float value, float duration) {
  // A null material gives a warning and an empty handle; no driver is built and the manager is not
  // touched.
  if (!material) {
    Log::Warning("a material tween needs a material", "Tweens");
    return {};
  }
  // The raw pointer is only the tag. The driver holds the material weakly, so a running tween does
  // not keep it loaded.
  return Tweens::Manager().Create(
      std::make_unique<MaterialTweenDriver>(material, property, name, color, value), duration,
      material.get());
}

Tween OnRenderer(Renderer& renderer, Property property, std::string_view name, Color color, float value,
                 float duration) {
  // A renderer knows its world, so the tween runs in that world's manager, even if another world
  // is current.
  return renderer.world().System<TweenManager>().Create(
      std::make_unique<MaterialTweenDriver>(renderer, property, name, color, value), duration, &renderer);
}

}  // namespace

Tween DoColor(const std::shared_ptr<Material>& material, Color color, float duration,
              std::string_view property) {
  return OnShared(material, Property::Color, property, color, 0.0f, duration);
}

// The alpha travels in the value slot, and the colour slot gets a default Color as filler.
Tween DoFade(const std::shared_ptr<Material>& material, float alpha, float duration,
             std::string_view property) {
  return OnShared(material, Property::Alpha, property, {}, alpha, duration);
}

Tween DoFloat(const std::shared_ptr<Material>& material, float value, std::string_view property,
              float duration) {
  return OnShared(material, Property::Float, property, {}, value, duration);
}

Tween DoColor(Renderer& renderer, Color color, float duration, std::string_view property) {
  return OnRenderer(renderer, Property::Color, property, color, 0.0f, duration);
}

Tween DoFade(Renderer& renderer, float alpha, float duration, std::string_view property) {
  return OnRenderer(renderer, Property::Alpha, property, {}, alpha, duration);
}

Tween DoFloat(Renderer& renderer, float value, std::string_view property, float duration) {
  return OnRenderer(renderer, Property::Float, property, {}, value, duration);
}

}  // namespace engine
