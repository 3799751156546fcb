/*
 * Operates toggles, sliders, input fields, dropdowns, scroll views and vertical layouts as a
 * player or a caller would, and checks both their state and the callbacks they send. Clicks made
 * through `ui` take effect at once, whereas events given to Input wait for the next world.Step.
 * Widgets are wired up by hand: the label, caption, check mark or content is created as a child
 * and then assigned to the widget. Recorded callback lists grow over a whole test, so they also
 * show which changes were silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class UiWidgets : public ::testing::Test, protected engine::testing::UiFixture {
 protected:
  // The panel's image gives the pointer something to hit, and the toggle on the same object
  // handles the click. A null group leaves the toggle independent.
  Toggle& MakeToggle(const std::string& name, Vector2 center, ToggleGroup* group) {
    Image& image = Panel(name, root(), center, {100.0f, 100.0f});
    auto& toggle = image.gameObject().AddComponent<Toggle>();
    toggle.SetGroup(group);
    return toggle;
  }
};

}  // namespace

TEST_F(UiWidgets, TogglesOfAGroupAreExclusiveAndTheLastOneStaysOn) {
  auto& group = world.CreateUIObject("Group", &root()).AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("A", {100.0f, 100.0f}, &group);
  Toggle& b = MakeToggle("B", {300.0f, 100.0f}, &group);
  std::vector<bool> aChanges;
  a.onValueChanged.AddListener([&](bool on) { aChanges.push_back(on); });
  ui.Click(a.gameObject());
  EXPECT_TRUE(a.isOn());
  ui.Click(b.gameObject());
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  ui.Click(b.gameObject());  // may not switch the group off
  EXPECT_TRUE(b.isOn());
  group.allowSwitchOff = true;
  ui.Click(b.gameObject());
  EXPECT_FALSE(group.AnyTogglesOn());
  a.SetIsOnWithoutNotify(true);
  // True comes from the click on A and false from B switching it off; the call without
  // notification adds nothing although A is on again.
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));

  Toggle& solo = MakeToggle("Solo", {500.0f, 100.0f}, nullptr);
  auto& check = Panel("Check", solo.transform(), {50.0f, 50.0f}, {50.0f, 50.0f});
  // The check mark's enabled state follows the toggle. It lies over the toggle's centre, so these
  // clicks land on the mark and go up to its parent.
  solo.graphic = &check;
  ui.Click(solo.gameObject());
  ui.Click(solo.gameObject());
  EXPECT_FALSE(solo.isOn());
  EXPECT_FALSE(check.enabled());
}

TEST_F(UiWidgets, SlidersFollowThePointerWithinTheirRange) {
  Image& bar = Panel("Bar", root(), {600.0f, 600.0f}, {1000.0f, 50.0f});
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.SetRange(0.0f, 10.0f);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Input& input = world.System<Input>();
  // The bar spans x 100 to 1100, so 350 is 250 of 1000 along, which is 2.5 in a range of 0 to 10.
  input.PressPointer({350.0f, 600.0f});  // a quarter of the way along
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  input.MovePointer({2000.0f, 600.0f});  // dragged past the end
  world.Step(0.016f);
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  // Ends the drag where the pointer last was; the value stays at 10 and no further change is
  // reported.
  input.ReleasePointer();
  world.Step(0.016f);
  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  slider.SetValue(-7.0f);
  // Whole numbers round 3.4 to 3, and -7 is held at the minimum of 0. The list is compared before
  // the range changes below.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f, 3.0f, 0.0f}));
  slider.SetRange(5.0f, 1.0f);  // reversed: swapped
  EXPECT_FLOAT_EQ(slider.minValue(), 1.0f);
  // The old value 0 is below the new minimum, so it is moved up to 1.
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(UiWidgets, InputFieldsTakeTypedTextUpToTheirLimit) {
  Image& box = Panel("Code", root(), {600.0f, 600.0f}, {600.0f, 100.0f});
  auto& field = box.gameObject().AddComponent<InputField>();
  RectTransform& text = Place("Text", box.transform(), {300.0f, 50.0f}, {600.0f, 100.0f});
  Label& label = text.gameObject().AddComponent<Label>();
  label.raycastTarget = false;
  field.textComponent = &label;
  field.SetCharacterLimit(6);
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  Input& input = world.System<Input>();
  // Text typed without focus is dropped, not kept: it does not turn up once the field is focused.
  input.TypeText("ignored");  // not focused yet
  world.Step(0.016f);
  EXPECT_TRUE(field.text().empty());
  ui.Click(box.gameObject());
  EXPECT_TRUE(field.isFocused());
  // The last letter takes two bytes in UTF-8, and one Backspace has to remove both, or a broken
  // character would stay behind.
  input.TypeText("AB\xC3\xA9");  // "ABé"
  world.Step(0.016f);
  input.PressKey(KeyCode::Backspace);
  world.Step(0.016f);
  EXPECT_EQ(field.text(), "AB");
  input.ReleaseKey(KeyCode::Backspace);
  // Four of the five digits fit after "AB" under the limit of 6. The newline is not stored; it
  // ends the edit and takes the focus away.
  input.TypeText("12345\n");
  world.Step(0.016f);
  EXPECT_EQ(field.text(), "AB1234");
  EXPECT_EQ(label.text(), "AB1234");
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"AB1234"}));

  field.SetText("line\nbreak");
  // The line break is removed first and the limit applied after, so "linebreak" becomes "linebr".
  EXPECT_EQ(field.text(), "linebr");
  ui.Click(box.gameObject());
  ui.ClickAt({50.0f, 50.0f});  // a press elsewhere ends the edit
  EXPECT_FALSE(field.isFocused());
  // The newline ended the first edit and the press elsewhere the second; SetText does not count as
  // an edit.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiWidgets, DropdownsOpenOnClickAndShowTheChosenOption) {
  Image& box = Panel("Stake", root(), {600.0f, 600.0f}, {400.0f, 100.0f});
  auto& dropdown = box.gameObject().AddComponent<Dropdown>();
  Label& caption =
      Place("Caption", box.transform(), {200.0f, 50.0f}, {400.0f, 100.0f}).gameObject().AddComponent<Label>();
  dropdown.captionText = &caption;
  EXPECT_EQ(dropdown.value(), -1);
  dropdown.SetValue(3);  // no options: ignored
  dropdown.AddOptions({"1K", "10K", "100K"});
  // The first options added to an empty dropdown select index 0 and fill the caption.
  EXPECT_EQ(caption.text(), "1K");
  std::vector<int> picked;
  dropdown.onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  ui.Click(box.gameObject());
  EXPECT_TRUE(dropdown.IsExpanded());
  dropdown.Select(2);
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(caption.text(), "100K");
  dropdown.SetValue(99);
  EXPECT_EQ(dropdown.value(), 2);
  // Only Select was reported; the index 99 is out of range and leaves the value alone.
  EXPECT_EQ(picked, (std::vector<int>{2}));

  // A player picks from the open list by pointer.
  world.Step(0.016f);  // the list closed by Select goes at the end of a frame
  ui.Click(box.gameObject());
  // Items are numbered from 0, so this is the second option.
  GameObject* item = world.Find("Canvas/Stake/Dropdown List/Item 1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetComponentInChildren<Label>()->text(), "10K");
  EXPECT_TRUE(ui.Click(*item));
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_FALSE(dropdown.IsExpanded());
  // A closed list can no longer be found by path right away, even before the frame that removes
  // it.
  EXPECT_EQ(world.Find("Canvas/Stake/Dropdown List"), nullptr);
  world.Step(0.016f);

  // A press outside the list closes it without a change.
  ui.Click(box.gameObject());
  EXPECT_TRUE(dropdown.IsExpanded());
  // Nothing was placed at this point, yet the click is taken: while the list is open, a press
  // outside it is caught and used to close it.
  EXPECT_TRUE(ui.ClickAt({1200.0f, 2600.0f}));
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_EQ(picked, (std::vector<int>{2, 1}));
  ui.Click(box.gameObject());
  box.gameObject().SetActive(false);  // closing with the whole dropdown
  EXPECT_FALSE(dropdown.IsExpanded());
  // Runs the frame end after the close, with the dropdown itself inactive.
  world.Step(0.016f);
}

TEST_F(UiWidgets, DraggingAScrollViewScrollsItAndCancelsTheClickUnderTheFinger) {
  Image& view = Panel("View", root(), {600.0f, 1000.0f}, {800.0f, 1000.0f});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = Place("Content", view.transform(), {400.0f, 500.0f}, {800.0f, 3000.0f});
  content.SetAnchorMin({0.0f, 1.0f});
  content.SetAnchorMax({0.0f, 1.0f});
  content.SetPivot({0.0f, 1.0f});
  // Set last, since it is the distance between the anchor and the pivot chosen above: zero puts
  // the content's upper left corner on the view's.
  content.SetAnchoredPosition({0.0f, 0.0f});
  scroll.content = &content;
  scroll.horizontal = false;
  int clicks = 0;
  MakeButton("Item", content, {400.0f, 2800.0f}, {800.0f, 200.0f}, &clicks);  // 200 below the top
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-5f);

  Input& input = world.System<Input>();
  const Vector2 item =
      content.gameObject().transform().GetChild(0).gameObject().GetComponent<Image>()->ScreenCenter();
  input.PressPointer(item);
  world.Step(0.016f);
  // The whole 1000 pixels must count. Losing the 10 pixels of the drag threshold would shift the
  // result by 10 / 2000 = 0.005, more than the tolerance below.
  input.MovePointer(item + Vector2{0.0f, 1000.0f});
  world.Step(0.016f);
  input.ReleasePointer();
  world.Step(0.016f);
  // The item travels with the finger, so the release is still over it; the drag alone cancels the
  // click.
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-3f);  // 1000 of 2000 units of slack

  scroll.ScrollBy({0.0f, 5000.0f});  // held at the end
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
  // Back at the top, the item is inside the view again and can be clicked.
  scroll.SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
  ui.Click(content.GetChild(0).gameObject());
  EXPECT_EQ(clicks, 1);

  // Scrolled out of a masked viewport, the item can no longer be hit: what is behind is.
  view.gameObject().AddComponent<RectMask2D>();
  int below = 0;
  // As first sibling it is drawn before the view, so it gets a click only where nothing in the
  // view is hit.
  MakeButton("Below", root(), {600.0f, 300.0f}, {800.0f, 200.0f}, &below).transform().SetAsFirstSibling();
  content.SetAnchoredPosition({0.0f, -1200.0f});  // the item now sits at y 300, under the viewport
  ui.ClickAt({600.0f, 300.0f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(below, 1);
  // The item's centre is below the viewport's lower edge at y 500, so clicking it by object fails
  // as well.
  EXPECT_FALSE(ui.Click(content.GetChild(0).gameObject()));
}

TEST_F(UiWidgets, VerticalLayoutsStackPreferredSizesAndShareTheRestByFlexibility) {
  RectTransform& column = Place("Column", root(), {600.0f, 600.0f}, {400.0f, 1000.0f});
  auto& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
  // Left, right, top, bottom: the width left for children is 400 - 20 = 380.
  layout.padding = {10.0f, 10.0f, 20.0f, 20.0f};
  layout.spacing = 10.0f;
  layout.childForceExpandWidth = true;
  const auto item = [&](const char* name, float preferred, float flexible) -> RectTransform& {
    // Position and size are placeholders that the layout overwrites.
    RectTransform& r = Place(name, column, {}, {50.0f, 50.0f});
    auto& element = r.gameObject().AddComponent<LayoutElement>();
    element.preferredHeight = preferred;
    element.flexibleHeight = flexible;
    return r;
  };
  RectTransform& header = item("Header", 100.0f, 0.0f);
  RectTransform& body = item("Body", 200.0f, 3.0f);
  RectTransform& footer = item("Footer", 100.0f, 1.0f);
  RectTransform& hidden = item("Hidden", 500.0f, 0.0f);
  // An inactive child takes no height and no spacing, otherwise there would be three gaps instead
  // of two.
  hidden.gameObject().SetActive(false);
  // The layout runs here, so sizes, flexibility and active state must all be set before this call.
  ui.Refresh();
  // 960 inside the padding, 20 of spacing, 400 preferred: 540 left, shared 3:1.
  EXPECT_FLOAT_EQ(header.sizeDelta().y, 100.0f);
  // 200 + 540 x 3/4 = 605, and the footer gets 100 + 540 x 1/4 = 235. With padding and gaps this
  // adds up to the full 1000.
  EXPECT_FLOAT_EQ(body.sizeDelta().y, 605.0f);
  EXPECT_FLOAT_EQ(footer.sizeDelta().y, 235.0f);
  EXPECT_FLOAT_EQ(body.sizeDelta().x, 380.0f);
  // Corner 1 is the upper left; children stack downwards from it in the order they were created.
  const float columnTop = column.GetWorldCorners()[1].y;
  EXPECT_NEAR(header.GetWorldCorners()[1].y, columnTop - 20.0f, 1e-3f);
  EXPECT_NEAR(footer.GetWorldCorners()[1].y, columnTop - 20.0f - 100.0f - 10.0f - 605.0f - 10.0f, 1e-3f);
}
