/*
 * Sends clicks to the UI by point, by path and through simulated pointer input, then reads button
 * counters to see who received them. Elements are placed by centre and size, measured from the
 * parent's lower left corner, and one canvas unit is one pixel unless a test changes the
 * resolution, so click points can be compared with placements directly. The outcome depends on the
 * topmost graphic under the point, then on the handler at or above it, then on whether that
 * handler is interactable. Counters and flags carry over within a test, so the order of its steps
 * matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/testing/UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

class UiHitTesting : public ::testing::Test, protected engine::testing::UiFixture {};

}  // namespace

TEST_F(UiHitTesting, TheCanvasMapsItsReferenceResolutionOntoTheScreen) {
  world.System<Screen>().SetResolution(621, 1344);
  // Canvases are fitted in Refresh or at the start of a frame, so a new resolution needs this call
  // before rectangles are read. The scale becomes 621 / 1242 = 0.5, while the rectangle stays in
  // canvas units.
  ui.Refresh();
  const auto& rect = static_cast<const RectTransform&>(root());
  EXPECT_FLOAT_EQ(rect.rect().width, 1242.0f);
  EXPECT_FLOAT_EQ(rect.rect().height, 2688.0f);
  RectTransform& box = Place("Box", root(), {1142.0f, 100.0f}, {200.0f, 200.0f});
  // Corner 0 is the lower left and corner 2 the upper right, both in pixels: the box's top at 200
  // units lands at 100.
  const auto corners = box.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 521.0f, 1e-3f);  // canvas unit 1042 at scale 0.5
  EXPECT_NEAR(corners[2].y, 100.0f, 1e-3f);

  // A wider screen fitted by height.
  world.System<Screen>().SetResolution(2000, 2688);
  canvas.matchWidthOrHeight = 1.0f;
  ui.Refresh();
  // With the match at 1 only the height counts: 2688 / 2688 = 1, which leaves the canvas 2000
  // units wide instead of 1242.
  EXPECT_FLOAT_EQ(canvas.ScaleFor(2000.0f, 2688.0f), 1.0f);
  EXPECT_NEAR(rect.rect().width, 2000.0f, 1e-3f);
  canvas.matchWidthOrHeight = 0.5f;
  // The ratios are 2 for the width and 0.5 for the height. They blend geometrically, so halfway
  // between them is 1; a plain average would give 1.25.
  EXPECT_NEAR(canvas.ScaleFor(2484.0f, 1344.0f), 1.0f, 1e-5f);  // twice as wide, half as tall
}

TEST_F(UiHitTesting, ACanvasHeldByASceneObjectCoversTheScreenToo) {
  world.System<Screen>().SetResolution(621, 1344);
  GameObject& owner = world.CreateObject("MatchOwner");
  // The owner is a plain scene object without a rectangle, so the canvas takes its size from the
  // screen and not from its parent.
  auto& held = world.CreateUIObject("HeldCanvas", &owner.transform()).AddComponent<Canvas>();
  ui.Register(held);
  ui.Refresh();
  const auto& rect = static_cast<const RectTransform&>(held.transform());
  EXPECT_FLOAT_EQ(rect.rect().width, 1242.0f);
  // Size is in canvas units but position is in pixels: half of 621 is 310.5.
  EXPECT_NEAR(rect.position().x, 310.5f, 1e-3f);  // centred on the screen
  EXPECT_NEAR(rect.position().y, 672.0f, 1e-3f);
}

TEST_F(UiHitTesting, TheElementDrawnLastTakesTheClick) {
  int back = 0;
  int front = 0;
  MakeButton("Back", root(), {600.0f, 600.0f}, {400.0f, 400.0f}, &back);
  MakeButton("Front", root(), {700.0f, 700.0f}, {400.0f, 400.0f}, &front);
  // Back covers 400 to 800 on both axes and Front 500 to 900. So 750 is on both and goes to Front,
  // 450 is on Back alone, and the third point is on neither.
  EXPECT_TRUE(ui.ClickAt({750.0f, 750.0f}));
  EXPECT_TRUE(ui.ClickAt({450.0f, 450.0f}));
  EXPECT_FALSE(ui.ClickAt({50.0f, 2600.0f}));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);

  // A canvas with a higher sorting order is on top, whenever it was made.
  auto& overlay = world.CreateUIObject("Overlay").AddComponent<Canvas>();
  overlay.sortingOrder = 5;
  int popup = 0;
  MakeButton("Popup", overlay.transform(), {650.0f, 650.0f}, {100.0f, 100.0f}, &popup);
  canvas.sortingOrder = 1;
  ui.ClickAt({650.0f, 650.0f});
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(front, 1);
  // Now below the main canvas, which has order 1, the overlay loses the same point to Front.
  overlay.sortingOrder = 0;
  ui.ClickAt({650.0f, 650.0f});
  EXPECT_EQ(front, 2);
}

TEST_F(UiHitTesting, ANestedCanvasWithItsOwnSortingLeavesItsParentsOrder) {
  int nested = 0;
  int later = 0;
  RectTransform& holder = Place("Holder", root(), {600.0f, 600.0f}, {400.0f, 400.0f});
  auto& inner = holder.gameObject().AddComponent<Canvas>();
  // The holder spans 400 to 800, so its local centre (200, 200) is (600, 600) on screen, and
  // Nested and Later cover exactly the same area.
  MakeButton("Nested", holder, {200.0f, 200.0f}, {400.0f, 400.0f}, &nested);
  MakeButton("Later", root(), {600.0f, 600.0f}, {400.0f, 400.0f}, &later);
  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(later, 1);  // same canvas order: the later sibling is on top
  // sortingOrder has an effect on a nested canvas only together with this flag; without it the
  // canvas is drawn at its place in the hierarchy.
  inner.overrideSorting = true;
  inner.sortingOrder = 10;
  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(nested, 1);

  // A disabled canvas hides what it holds, whether or not it sorts on its own.
  int below = 0;
  // The holder starts at 400, so this button is centred at 300 on screen. It lies outside the
  // holder's rectangle and can still be hit, as nothing masks it.
  MakeButton("Below", holder, {-100.0f, -100.0f}, {100.0f, 100.0f}, &below);  // clear of the others
  for (const bool ownSorting : {true, false}) {
    SCOPED_TRACE(ownSorting);
    inner.overrideSorting = ownSorting;
    EXPECT_TRUE(ui.ClickAt({300.0f, 300.0f}));
    inner.SetEnabled(false);
    EXPECT_FALSE(ui.ClickAt({300.0f, 300.0f}));
    inner.SetEnabled(true);
  }
  // One click per pass, made while the canvas was enabled.
  EXPECT_EQ(below, 2);
}

TEST_F(UiHitTesting, CanvasGroupsAndInactiveParentsDecideWhatIsHit) {
  int behind = 0;
  int inside = 0;
  MakeButton("Behind", root(), {600.0f, 600.0f}, {600.0f, 600.0f}, &behind);
  Image& panel = Panel("Panel", root(), {600.0f, 600.0f}, {600.0f, 600.0f});
  MakeButton("Inside", panel.transform(), {300.0f, 300.0f}, {200.0f, 200.0f}, &inside);
  // The group sits on the panel itself, so it governs the panel's image as well as the button
  // inside.
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();

  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(inside, 1);
  ui.ClickAt({400.0f, 400.0f});  // the panel swallows clicks outside its button
  EXPECT_EQ(behind, 0);

  group.interactable = false;  // still hit, but the button does nothing
  // A hit on a button that cannot act ends the search; the click is not handed on to Behind.
  EXPECT_FALSE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(behind, 0);

  // interactable is still false here, but it no longer matters, because neither the panel nor its
  // button is hit at all.
  group.blocksRaycasts = false;  // the pointer passes through to what is behind
  EXPECT_TRUE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(behind, 1);

  group.blocksRaycasts = true;
  group.interactable = true;
  // The group is back to normal, so only the inactive parent takes the button out of the hit test.
  panel.gameObject().SetActive(false);
  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(behind, 2);
  EXPECT_EQ(inside, 1);
}

TEST_F(UiHitTesting, NestedCanvasGroupsChainUntilOneIgnoresItsParentsAndDisabledOnesDoNothing) {
  int behind = 0;
  int inside = 0;
  MakeButton("Behind", root(), {600.0f, 600.0f}, {600.0f, 600.0f}, &behind);
  Image& outer = Panel("Outer", root(), {600.0f, 600.0f}, {600.0f, 600.0f});
  Image& inner = Panel("Inner", outer.transform(), {300.0f, 300.0f}, {400.0f, 400.0f});
  // Behind, Outer, Inner and this button all share the centre (600, 600), so the groups alone
  // decide who gets the click there.
  Button& button = MakeButton("Inside", inner.transform(), {200.0f, 200.0f}, {200.0f, 200.0f}, &inside);
  auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();

  outerGroup.interactable = false;  // reaches through the inner group
  EXPECT_FALSE(ui.ClickAt({600.0f, 600.0f}));
  innerGroup.ignoreParentGroups = true;  // ...unless that one cuts the chain
  EXPECT_TRUE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(inside, 1);

  innerGroup.ignoreParentGroups = false;
  outerGroup.interactable = true;
  // With the inner group chained to its parent again, this also takes the inner panel and the
  // button out of the hit test, and Behind gets the click.
  outerGroup.blocksRaycasts = false;
  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  EXPECT_TRUE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(behind, 1);
  // Alphas multiply along the chain: 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(button.GetComponent<Image>()->EffectiveAlpha(), 0.25f);

  // A disabled group is as good as absent: no gating, no fading.
  outerGroup.SetEnabled(false);
  EXPECT_TRUE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(inside, 2);
  EXPECT_FLOAT_EQ(button.GetComponent<Image>()->EffectiveAlpha(), 0.5f);
  // The flag is set before the group is disabled, so the next click shows that a disabled group's
  // settings are ignored.
  innerGroup.interactable = false;
  innerGroup.SetEnabled(false);
  EXPECT_TRUE(ui.ClickAt({600.0f, 600.0f}));
  EXPECT_EQ(inside, 3);
  EXPECT_EQ(behind, 1);
}

TEST_F(UiHitTesting, ANonRaycastLabelOnTopLetsTheClickThrough) {
  int clicks = 0;
  Button& button = MakeButton("Play", root(), {600.0f, 600.0f}, {300.0f, 120.0f}, &clicks);
  RectTransform& caption = Place("Caption", button.transform(), {150.0f, 60.0f}, {300.0f, 120.0f});
  Label& label = caption.gameObject().AddComponent<Label>();
  label.SetText("Play");
  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(clicks, 1);  // the label is the button's child: the button handles it
  label.raycastTarget = false;
  // Made after the button, the cover is drawn over it and would swallow the click if it were a
  // raycast target.
  Image& cover = Panel("Cover", root(), {600.0f, 600.0f}, {300.0f, 120.0f});
  cover.raycastTarget = false;
  ui.ClickAt({600.0f, 600.0f});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiHitTesting, ClickByPathActsLikeAFingerAndReportsWhatIsInTheWay) {
  LogCapture log;
  int clicks = 0;
  Image& panel = Panel("Panel", root(), {600.0f, 600.0f}, {600.0f, 600.0f});
  Button& ok = MakeButton("Ok", panel.transform(), {300.0f, 300.0f}, {200.0f, 100.0f}, &clicks);
  EXPECT_TRUE(ui.Click("Canvas/Panel/Ok"));
  EXPECT_EQ(clicks, 1);

  // This panel has no click handler, yet it spans 100 to 1100 and covers the button, so the click
  // stops at it and the warning gives its name.
  Panel("Modal", root(), {600.0f, 600.0f}, {1000.0f, 1000.0f});
  EXPECT_FALSE(ui.Click("Canvas/Panel/Ok"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "lands on Modal"));
  world.Find("Canvas/Modal")->SetActive(false);

  ok.SetInteractable(false);
  EXPECT_FALSE(ui.Click(ok.gameObject()));
  // Each refusal is undone before the next one is tried, so the next false has a single cause:
  // first the modal, then the button, then the inactive panel, then the missing path.
  ok.SetInteractable(true);
  panel.gameObject().SetActive(false);
  EXPECT_FALSE(ui.Click("Canvas/Panel/Ok"));
  EXPECT_FALSE(ui.Click("Canvas/Nowhere"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTesting, ButtonListenersCanBeRemovedAndAThrowingOneIsLogged) {
  LogCapture log;
  int a = 0;
  int b = 0;
  Button& button = MakeButton("Button", root(), {600.0f, 600.0f}, {200.0f, 200.0f}, nullptr);
  const EventToken first = button.onClick.AddListener([&] { ++a; });
  button.onClick.AddListener([&] { ++b; });
  ui.Click(button.gameObject());
  button.onClick.RemoveListener(first);
  // The removed listener stays at 1 while the other one reaches 2.
  ui.Click(button.gameObject());
  button.onClick.RemoveAllListeners();
  // The exception must be caught inside the click: if it came out of ui.Click, the test would end
  // before its checks.
  button.onClick.AddListener([] { throw std::runtime_error("broken handler"); });
  ui.Click(button.gameObject());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken handler"));
}

TEST_F(UiHitTesting, PointerInputClicksOnReleaseOverThePressedButton) {
  int clicks = 0;
  MakeButton("Button", root(), {600.0f, 600.0f}, {200.0f, 200.0f}, &clicks);
  Input& input = world.System<Input>();
  // Pointer input only queues here; the UI reads it in the Input phase of the next Step.
  input.PressPointer({600.0f, 600.0f});
  world.Step(0.016f);
  EXPECT_EQ(clicks, 0);
  // The pointer moved about 14 pixels, more than kDragThreshold, and the press still clicks
  // because it ends over the same button.
  input.ReleasePointer({610.0f, 590.0f});
  world.Step(0.016f);
  EXPECT_EQ(clicks, 1);

  input.PressPointer({600.0f, 600.0f});
  // Both events come before a single Step, so that frame has to handle the press and then the
  // release; seeing only the final state would lose the tap.
  input.ReleasePointer({600.0f, 600.0f});  // a tap within one frame
  world.Step(0.016f);
  EXPECT_EQ(clicks, 2);

  input.PressPointer({600.0f, 600.0f});
  world.Step(0.016f);
  input.ReleasePointer({1000.0f, 2000.0f});  // released elsewhere: no click
  world.Step(0.016f);
  EXPECT_EQ(clicks, 2);
}
