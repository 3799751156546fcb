/*
 * Checks how a money stack turns an amount into a pile of notes and animates the pile when the
 * amount changes. The fixture opens a world with one manager, from which the tests take their
 * stacks, and moves time by hand. Set changes the stored value and raises the busy flag within the
 * call, while the notes follow over later frames, so a test reads the value at once but the pile
 * only after enough frames have run. The closing test formats amounts and needs no world.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/MoneyMgr.h"
#include "match/MoneyStack.h"

namespace match {
namespace {

class Stack : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;
  Stack() {
    mgr = &world.CreateObject("MoneyMgr").AddComponent<MoneyMgr>();
    mgr->Init();
  }
  MoneyStack& Make(std::int64_t value) {
    MoneyStack& stack = *mgr->GetStack();
    stack.Init(value);
    return stack;
  }
  std::int64_t Sum(const MoneyStack& stack) const {
    std::int64_t sum = 0;
    for (const auto& bill : stack.GetBills()) sum += bill->Value;
    return sum;
  }
  int Labels(const MoneyStack& stack) const {
    int shown = 0;
    for (const auto& bill : stack.GetBills()) shown += bill->IsLabelShown() ? 1 : 0;
    return shown;
  }
  // 600 frames of 1/60 s are ten seconds of game time, which must outlast the longest animation
  // started here, the 25 notes leaving a pile of 100.
  void Settle() {
    for (int i = 0; i < 600; ++i) world.Step(Dt);
  }
  engine::World world;
  // Declared after the world so that it opens once the world exists and closes before the world is
  // destroyed.
  engine::World::Scope scope{world};
  MoneyMgr* mgr = nullptr;
};

TEST_F(Stack, APileShowsItsValueInNotesAndOnlyTheTopTwoLabels) {
  // Note counts by the note table: 100 = 10x1 10x2 10x5 2x10, 1000 = 61 notes.
  const std::pair<std::int64_t, std::size_t> cases[] = {{7, 7}, {11, 10}, {100, 32}, {250, 43}, {1000, 61}};
  for (const auto& [value, notes] : cases) {
    MoneyStack& stack = Make(value);
    EXPECT_EQ(stack.GetBills().size(), notes) << value;
    EXPECT_EQ(Sum(stack), value);
    EXPECT_EQ(Labels(stack), 2) << value;
    EXPECT_FALSE(stack.IsBusy);
  }
}

TEST_F(Stack, SetNeverStoresLessThanOneAndAnUnchangedValueStartsNothing) {
  MoneyStack& stack = Make(5);
  stack.Set(0);
  EXPECT_EQ(stack.Value, 1);
  Settle();
  EXPECT_EQ(stack.GetBills().size(), 1u);
  stack.Set(1);
  EXPECT_FALSE(stack.IsBusy);
  stack.Set(-40);  // differs from the value, so the pile pulses, but keeps 1
  EXPECT_TRUE(stack.IsBusy);
  EXPECT_EQ(stack.Value, 1);
  Settle();
  EXPECT_EQ(stack.GetBills().size(), 1u);
}

TEST_F(Stack, GrowingPopsNewNotesInWhileBusy) {
  MoneyStack& stack = Make(7);
  // 7 is seven ones; 11 takes ten notes, nine ones and a two, so the pile cannot grow by simply
  // adding the difference of 4 on top.
  stack.Set(11);
  EXPECT_TRUE(stack.IsBusy);
  // The spread takes 0.25 s before the three new notes pop in 0.03 s apart.
  world.RunFor(0.1f);
  EXPECT_EQ(stack.GetBills().size(), 7u);
  Settle();
  EXPECT_FALSE(stack.IsBusy);
  EXPECT_EQ(stack.GetBills().size(), 10u);
  EXPECT_EQ(Sum(stack), 11);
  for (std::size_t i = 0; i < stack.GetBills().size(); ++i)
    EXPECT_NEAR(stack.GetBills()[i]->transform().localPosition().y, 0.1f * static_cast<float>(i), 1e-4f);
}

TEST_F(Stack, ShrinkingSendsSpareNotesOffTowardTheOwnersSide) {
  MoneyStack& player = Make(100);
  player.IsPlayerStack = true;
  MoneyStack& bot = Make(100);
  // Copies of the lists, since the stack drops spare notes from its own; through them the top note
  // can still be followed after it has left the pile.
  std::vector<engine::Ref<MoneyBill>> playerNotes = player.GetBills();
  std::vector<engine::Ref<MoneyBill>> botNotes = bot.GetBills();
  const float playerX = playerNotes.back()->transform().position().x;
  const float botX = botNotes.back()->transform().position().x;
  player.Set(7);
  bot.Set(7);
  EXPECT_TRUE(player.IsBusy);
  world.RunFor(1.0f);
  EXPECT_LT(playerNotes.back()->transform().position().x, playerX - 1.0f);
  EXPECT_GT(botNotes.back()->transform().position().x, botX + 1.0f);
  Settle();
  EXPECT_FALSE(player.IsBusy);
  EXPECT_EQ(player.GetBills().size(), 7u);
  EXPECT_FALSE(playerNotes.back()->gameObject().activeSelf());
}

TEST_F(Stack, AddOfNothingPulsesThePile) {
  MoneyStack& stack = Make(40);
  // Unlike Set with an unchanged value, which starts nothing, adding zero still makes the stack
  // busy for a while.
  stack.Add(0);
  EXPECT_TRUE(stack.IsBusy);
  Settle();
  EXPECT_FALSE(stack.IsBusy);
  EXPECT_EQ(stack.Value, 40);
}

TEST_F(Stack, NotesOfNeighbouringBandsTakeDifferentColours) {
  MoneyStack& stack = Make(1000);
  const auto& bills = stack.GetBills();
  EXPECT_NE(bills.front()->billMeshRenderer->sharedMaterial(),
            bills.back()->billMeshRenderer->sharedMaterial());
  // Neighbouring arguments can share one material, so a difference is expected only between notes
  // far apart, such as the bottom and top of 61.
  EXPECT_EQ(mgr->GetBillMaterial(0), mgr->GetBillMaterial(1));
  EXPECT_EQ(mgr->GetBillMaterial(12), mgr->GetBillMaterial(21));
}

TEST_F(Stack, InitAfterUseReturnsToTheAuthoredSpacing) {
  MoneyStack& stack = Make(30);
  stack.Init(30);
  EXPECT_FLOAT_EQ(stack.baseYOffset, 0.1f);
  mgr->Init();  // every stack goes back
  // The same object is handed out again and the count stays at one, so the manager reuses returned
  // stacks instead of building more.
  EXPECT_EQ(mgr->GetStack(), &stack);
  EXPECT_EQ(mgr->StacksMade(), 1);
}

TEST(BillText, GroupsThousands) {
  EXPECT_EQ(MoneyBill::FormatAmount(5), "5");
  EXPECT_EQ(MoneyBill::FormatAmount(1000), "1,000");
  // Five billion does not fit in 32 bits, so this also holds the formatter to 64-bit amounts.
  EXPECT_EQ(MoneyBill::FormatAmount(5000000000), "5,000,000,000");
}

}  // namespace
}  // namespace match
