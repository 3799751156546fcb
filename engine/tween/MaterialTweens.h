#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens of material properties by name ("_Color" by default). On a shared material they
// run in the current world, tagged with the material; on a renderer they work on its own
// copy of the material, tagged with the renderer, and stop with it.

Tween DoColor(const std::shared_ptr<Material>& material, Color color, float duration,
              std::string_view property = Material::kColor);
Tween DoFade(const std::shared_ptr<Material>& material, float alpha, float duration,
             std::string_view property = Material::kColor);
Tween DoFloat(const std::shared_ptr<Material>& material, float value, std::string_view property,
              float duration);

Tween DoColor(Renderer& renderer, Color color, float duration, std::string_view property = Material::kColor);
Tween DoFade(Renderer& renderer, float alpha, float duration, std::string_view property = Material::kColor);
Tween DoFloat(Renderer& renderer, float value, std::string_view property, float duration);

}  // namespace engine
