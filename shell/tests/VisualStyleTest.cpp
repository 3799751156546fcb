/*
 * Checks how two visual managers switch a scene between its old and new look. NewVisualMgr gets
 * its style and the grey-table switch as arguments to Init and changes lights, piece materials and
 * table materials. VisualMgr registers a single instance in Init and applies its own NewVisual
 * flag whenever SetNewVisual is called. The tests fill in the references by hand first, then read
 * the state back from the same objects and materials.
 */
#include "shell/quality/NewVisualMgr.h"
#include "shell/quality/VisualMgr.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

class NewVisualFixture : public ::testing::Test {
 protected:
  // The reference is bound to a component living in world, so world has to be declared before
  // visual.
  NewVisualFixture() : visual(world.CreateObject("Visual").AddComponent<NewVisualMgr>()) {
    visual.playerMat1 = engine::Material::Create("player1");
    visual.playerMat2 = engine::Material::Create("player2");
    visual.aiMat1 = engine::Material::Create("ai1");
    visual.aiMat2 = engine::Material::Create("ai2");
    visual.oldLight = &world.CreateObject("OldLight");
    visual.newLight = &world.CreateObject("NewLight");
    auto table = [&](const char* name) -> engine::MeshRenderer& {
      auto& renderer = world.CreateObject(name).AddComponent<engine::MeshRenderer>();
      // Each table starts with a material of its own name, so a test can tell whether it was
      // swapped.
      renderer.SetSharedMaterial(engine::Material::Create(std::string(name) + " wood"));
      return renderer;
    };
    visual.mainTable = &table("Main");
    visual.borderTable = &table("Border");
    visual.backGroundTable = &table("Background");
    visual.mainTableGrayMat = engine::Material::Create("main grey");
    visual.borderTableGrayMat = engine::Material::Create("border grey");
    visual.backGroundTableGrayMat = engine::Material::Create("background grey");
  }

  engine::World world;
  NewVisualMgr& visual;
};

TEST_F(NewVisualFixture, NewStyleLightsAndEmissivePieces) {
  // The first argument picks the new style, the second the grey tables. Here the tables must keep
  // their wood.
  visual.Init(true, false);
  EXPECT_FALSE(visual.oldLight->activeSelf());
  EXPECT_TRUE(visual.newLight->activeSelf());
  for (const auto& material : {visual.aiMat1, visual.playerMat1, visual.aiMat2, visual.playerMat2}) {
    EXPECT_EQ(material->GetFloat(NewVisualMgr::Metallic), 0.0f);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    // The keyword and the illumination flag change together: on and realtime here, off and black
    // in the old style.
    EXPECT_EQ(material->globalIlluminationFlags(), engine::MaterialGlobalIlluminationFlags::RealtimeEmissive);
  }
  EXPECT_EQ(visual.mainTable->sharedMaterial()->name(), "Main wood") << "no grey without the switch";
}

TEST_F(NewVisualFixture, OldStyleMetallicValuesAndGreyTable) {
  visual.Init(false, true);
  EXPECT_TRUE(visual.oldLight->activeSelf());
  EXPECT_FALSE(visual.newLight->activeSelf());
  // The old style gives the first pair of materials different metallic values, while the second
  // pair shares 0.338.
  EXPECT_FLOAT_EQ(visual.aiMat1->GetFloat(NewVisualMgr::Metallic), 0.401f);
  EXPECT_FLOAT_EQ(visual.playerMat1->GetFloat(NewVisualMgr::Metallic), 0.469f);
  EXPECT_FLOAT_EQ(visual.aiMat2->GetFloat(NewVisualMgr::Metallic), 0.338f);
  EXPECT_FLOAT_EQ(visual.playerMat2->GetFloat(NewVisualMgr::Metallic), 0.338f);
  EXPECT_FALSE(visual.playerMat2->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(visual.playerMat2->globalIlluminationFlags(),
            engine::MaterialGlobalIlluminationFlags::EmissiveIsBlack);
  // Compared as pointers: the table must use the very material that was assigned, not a copy.
  EXPECT_EQ(visual.mainTable->sharedMaterial(), visual.mainTableGrayMat);
  EXPECT_EQ(visual.borderTable->sharedMaterial(), visual.borderTableGrayMat);
  EXPECT_EQ(visual.backGroundTable->sharedMaterial(), visual.backGroundTableGrayMat);
}

TEST(VisualMgr, SingleInstanceAndTableSetUps) {
  engine::World world;
  auto& visual = world.CreateObject("Visual").AddComponent<VisualMgr>();
  visual.Init();
  auto& second = world.CreateObject("Visual 2").AddComponent<VisualMgr>();
  second.Init();
  // The duplicate's whole object disappears after this step, which is why the search by name finds
  // nothing.
  world.Step(0.016f);
  EXPECT_EQ(VisualMgr::Agent.Get(), &visual);
  EXPECT_EQ(world.FindObjectByName("Visual 2"), nullptr);

  auto& piece = world.CreateObject("Piece").AddComponent<engine::MeshRenderer>();
  piece.SetSharedMaterial(engine::Material::Create("old"));
  const auto fresh = engine::Material::Create("new");
  visual.MeshDatas.push_back({&piece, fresh});
  visual.OldGamePlace = &world.CreateObject("Old");
  visual.NewGamePlace = &world.CreateObject("New");
  // NewVisual is still at its default of false, so the piece keeps its material and the old place
  // is the active one.
  visual.SetNewVisual();
  EXPECT_EQ(piece.sharedMaterial()->name(), "old");
  EXPECT_TRUE(visual.OldGamePlace->activeSelf());
  EXPECT_FALSE(visual.NewGamePlace->activeSelf());
  visual.NewVisual = true;
  // Changing the flag does nothing by itself; the call applies it, swapping the material and both
  // places.
  visual.SetNewVisual();
  EXPECT_EQ(piece.sharedMaterial(), fresh);
  EXPECT_FALSE(visual.OldGamePlace->activeSelf());
  EXPECT_TRUE(visual.NewGamePlace->activeSelf());
  // Agent is static while the component it refers to dies with this test's world, so it is emptied
  // first.
  VisualMgr::Agent.Reset();
}

}  // namespace
}  // namespace shell
