/*
 * Checks tweens that write into materials, either one passed directly or the one a renderer draws
 * with. Each test starts tweens, advances a World by a fixed time and reads the values back from
 * the material. A tween on a renderer has to leave the shared material alone, and a pending tween
 * must not keep its material alive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

TEST(MaterialTweens, NamedPropertiesOfASharedMaterialReachTheirEnds) {
  World world;
  auto material = Material::Create("Glow");
  material->SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  material->SetColor("_Emission", Color::black());
  DoFade(material, 0.0f, 0.5f);
  DoColor(material, Color::white(), 0.5f, "_Emission");
  DoFloat(material, 2.0f, "_Location", 0.5f).SetEase(Ease::Linear);
  world.Step(0.25f);
  // The property was not set beforehand and the tween runs from 0, so half of 0.5 s at linear ease
  // gives 1.0 of 2.0.
  EXPECT_FLOAT_EQ(material->GetFloat("_Location"), 1.0f);
  world.RunFor(0.5f, 10.0f);
  EXPECT_EQ(material->color(), (Color{1.0f, 0.5f, 0.0f, 0.0f}));  // only the alpha faded
  EXPECT_EQ(material->GetColor("_Emission"), Color::white());
  EXPECT_FLOAT_EQ(material->GetFloat("_Location"), 2.0f);
  EXPECT_TRUE(Tweens::Kill(material.get()) == 0);
  EXPECT_FALSE(DoFade(nullptr, 1.0f, 1.0f).IsActive());
}

TEST(MaterialTweens, ARenderersTweenTintsItsOwnCopyAndStopsWithIt) {
  World world;
  auto shared = Material::Create("Table");
  shared->SetColor(Color::white());
  GameObject& first = world.CreateObject("First");
  GameObject& second = world.CreateObject("Second");
  auto& a = first.AddComponent<MeshRenderer>();
  auto& b = second.AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  DoColor(a, Color::red(), 0.2f);
  world.RunFor(0.2f, 10.0f);
  EXPECT_EQ(a.material().color(), Color::red());
  EXPECT_EQ(shared->color(), Color::white());

  const Tween fade = DoFade(b, 0.0f, 1.0f);
  world.Step(0.1f);
  Destroy(second);
  world.RunFor(1.0f, 10.0f);
  EXPECT_FALSE(fade.IsActive());

  std::weak_ptr<Material> gone;
  Tween orphan;
  {
    // The inner block drops the test's last owning pointer before the step. The step is 0.1 s into
    // a 1 s tween, so time alone cannot have ended it.
    auto temporary = Material::Create("Temp");
    gone = temporary;
    orphan = DoFloat(temporary, 1.0f, "_X", 1.0f);
  }
  world.Step(0.1f);
  EXPECT_TRUE(gone.expired());
  EXPECT_FALSE(orphan.IsActive());
}
