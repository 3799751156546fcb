// What the seats of a match take from the hand customisation: skins and rings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "match/avatar/PlayerRightHand.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/tests/HandScreenFixture.h"
#include "shell/pools/PartsPool.h"

namespace progression {
namespace {

using testing::HandScreenFixture;

class HandService : public HandScreenFixture {
 protected:
  // The rings the pool has lent that follow a bone of `hand`: "bone metal,gem" each.
  std::vector<std::string> RingsOn(const match::PlayerRightHand& hand) const {
    std::vector<std::string> rings;
    for (const auto& part : mgr->RingsPool->GetActive()) {
      if (!part || !part->activeSelf()) continue;
      const auto* ring = part->GetComponent<HandRing>();
      if (!ring || !ring->_toFollow || !ring->_toFollow->IsChildOf(hand.transform())) continue;
      rings.push_back(ring->_toFollow->gameObject().name() + " " + std::to_string(ring->MetalLevel) + "," +
                      std::to_string(ring->GemLevel));
    }
    return rings;
  }
  match::PlayerRightHand& Hand(const char* name) {
    match::PlayerRightHand& hand = match::PlayerRightHand::Build(world, nullptr, name);
    hand.Init();
    return hand;
  }
};

TEST_F(HandService, ThePlayersHandWearsTheFingerSpotsRingsOnTheBonesOfTheSameNames) {
  SaveRing("Index_Proximal", 1, 0);
  SaveRing("Little_Proximal", 0, 2);
  SaveRing("SpareSpot0", 2, 2);  // spare spots stay on the screen
  Boot();
  match::PlayerRightHand& hand = Hand("PlayerHand");
  mgr->DecorateWithSelected(hand);
  EXPECT_EQ(RingsOn(hand), (std::vector<std::string>{"Index_Proximal 1,0", "Little_Proximal 0,2"}));
  EXPECT_EQ(hand.CustomizationCount(), 0u) << "the player's rings are not the seat's to drop";
  const HandRing* ring = nullptr;
  for (const auto& part : mgr->RingsPool->GetActive())
    if (part && part->activeSelf() && part->GetComponent<HandRing>()->_toFollow)
      ring = part->GetComponent<HandRing>();
  ASSERT_NE(ring, nullptr);
  Step();
  EXPECT_LT(engine::Vector3::Distance(ring->transform().position(), ring->_toFollow->position()), 1e-4f);
  engine::Destroy(hand.gameObject());  // the match ends
  Step();
  Step();
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "a ring whose bone is gone switches itself off";
}

TEST_F(HandService, AnOpponentsRingsComeFromTheLevelAloneAndLeaveTheGeneratorAsItWas) {
  Boot();
  match::PlayerRightHand& first = Hand("BotHand1");
  match::PlayerRightHand& second = Hand("BotHand2");
  engine::Random::InitState(77);
  const engine::Random::State before = engine::Random::state();
  mgr->DecorateByLevel(first, 9);
  EXPECT_EQ(engine::Random::state(), before) << "the bot's own draws are undisturbed";
  engine::Random::InitState(12345);
  mgr->DecorateByLevel(second, 9);
  const std::vector<std::string> a = RingsOn(first);
  const std::vector<std::string> b = RingsOn(second);
  EXPECT_EQ(a, b) << "the same level gives the same rings";
  EXPECT_GE(a.size(), 1u);
  EXPECT_LE(a.size(), 4u) << "four draws at level 9";
  EXPECT_EQ(first.CustomizationCount(), a.size()) << "the seat can drop them when the bot is replaced";
  for (const std::string& ring : a) {
    const int metal = ring[ring.size() - 3] - '0';
    const int gem = ring[ring.size() - 1] - '0';
    EXPECT_TRUE(metal == 0 || metal == 1) << ring;
    EXPECT_TRUE(gem == 0 || gem == 1) << ring;
  }
  match::PlayerRightHand& levelOne = Hand("BotHand3");
  mgr->DecorateByLevel(levelOne, 1);
  EXPECT_TRUE(RingsOn(levelOne).empty());
}

TEST_F(HandService, SkinsByLevelAndTheSavedChoice) {
  EXPECT_TRUE(shell::Prefs().SetInt(HandCustomizationSkinSelector::SelectedSkinIdPref, 2).ok());
  Boot();
  const std::vector<engine::Color>& skins = mgr->HandCustomizationSkinSelector->skinColors;
  ASSERT_GE(skins.size(), 3u);
  EXPECT_EQ(mgr->GetHandsColor(), skins[2]);
  for (int level : {3, 8, 12, 18}) EXPECT_EQ(mgr->GetHandsColorOnLevel(level), skins[1]) << level;
  for (int level : {1, 2, 15}) EXPECT_EQ(mgr->GetHandsColorOnLevel(level), skins[0]) << level;
  EXPECT_NE(mgr->GetHandsMatetial(), nullptr);
  EXPECT_EQ(mgr->GetHandMaterialOnLevel(4), mgr->GetHandMaterialOnLevel(40))
      << "one material for every level";
  EXPECT_EQ(Model().GetCurrentMaterial()->GetColor("_Skin"), skins[2])
      << "the screen's hand wears the choice";
}

}  // namespace
}  // namespace progression
