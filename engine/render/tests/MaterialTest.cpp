/*
 * Tests materials on their own and as renderers hold them. A renderer can point at a shared
 * material, where an edit shows on every renderer using it, or take a private copy the first time
 * its material() is called. The tests follow that switch in both directions and through
 * Instantiate, using change counts, names and pointer identity to tell which material is in use.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(Material, NamedPropertiesKeywordsAndTexturesCountOnlyRealChanges) {
  Material m("Hands");
  EXPECT_EQ(m.color(), Color::white());
  // A colour that was never set reads as clear, so HasProperty is what tells an unset property
  // from one set to clear.
  EXPECT_EQ(m.GetColor("_Skin"), Color::clear());
  EXPECT_FALSE(m.HasProperty("_Skin"));
  const int start = m.changeCount();
  m.SetColor("_Skin", Color::red());
  m.SetColor("_Skin", Color::red());  // same value: no change
  m.SetFloat("_Metallic", 0.401f);
  m.EnableKeyword("_EMISSION");
  m.EnableKeyword("_EMISSION");
  m.SetMainTextureScale({1.225f, 1.27f});
  m.SetMainTextureOffset({-0.28f, -0.23f});
  m.SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags::RealtimeEmissive);
  // Colour, float, keyword, texture scale, texture offset and illumination flags make six; the
  // second red and the second enable are not counted.
  EXPECT_EQ(m.changeCount() - start, 6);
  EXPECT_TRUE(m.HasProperty("_Skin"));
  EXPECT_EQ(m.GetColor("_Skin"), Color::red());
  EXPECT_FLOAT_EQ(m.GetFloat("_Metallic"), 0.401f);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.mainTextureScale(), (Vector2{1.225f, 1.27f}));
  EXPECT_EQ(m.mainTextureOffset(), (Vector2{-0.28f, -0.23f}));
  // A texture that was never given a scale reads as scale one.
  EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2::one());
  m.DisableKeyword("_EMISSION");
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.changeCount() - start, 7);
}

TEST(Material, SharedMaterialChangesShowOnEveryRendererUntilOneTakesItsOwnCopy) {
  World world;
  auto shared = Material::Create("Floor");
  auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = world.CreateObject("b").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  shared->SetColor(Color::blue());
  EXPECT_EQ(a.sharedMaterial()->color(), Color::blue());

  const int before = a.changeCount();
  // Merely asking for material() makes the copy and counts as a change of the renderer, so code
  // that only wants to read should use sharedMaterial().
  Material& own = a.material();
  EXPECT_EQ(&a.material(), &own);  // made once
  EXPECT_EQ(a.changeCount(), before + 1);
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_EQ(own.name(), "Floor (Instance)");
  own.SetColor(Color::red());
  shared->SetColor(Color::green());
  EXPECT_EQ(a.sharedMaterial()->color(), Color::red());  // its own copy
  EXPECT_EQ(b.sharedMaterial()->color(), Color::green());
  // Taking its own copy made the first renderer let go of the shared material; otherwise the count
  // would be 3.
  EXPECT_EQ(shared.use_count(), 2);  // the test and b

  a.SetSharedMaterial(shared);  // back to the shared one
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial(), shared);

  auto& none = world.CreateObject("none").AddComponent<MeshRenderer>();
  EXPECT_EQ(none.sharedMaterial(), nullptr);
  // With nothing assigned, material() still gives a usable material, an instance of the default
  // one.
  EXPECT_EQ(none.material().name(), "Default-Material (Instance)");
}

TEST(Material, InstantiatedRendererUsesTheOriginalsCurrentMaterial) {
  World world;
  auto shared = Material::Create("Rope");
  GameObject& original = world.CreateObject("rope");
  auto& r = original.AddComponent<MeshRenderer>();
  r.SetSharedMaterial(shared);
  r.SetSortingOrder(3);
  // The original now holds a private yellow material, and it is this one, not Rope, that the copy
  // is expected to share.
  r.material().SetColor(Color::yellow());
  GameObject& copy = world.Instantiate(original);
  auto* c = copy.GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sortingOrder(), 3);
  EXPECT_EQ(c->sharedMaterial(), r.sharedMaterial());
  // Sharing the original's private material does not make it the copy's own, so the material()
  // call below has to make another before it is painted black.
  EXPECT_FALSE(c->hasOwnMaterial());
  c->material().SetColor(Color::black());  // its own copy now: the original keeps yellow
  EXPECT_EQ(r.sharedMaterial()->color(), Color::yellow());
}
