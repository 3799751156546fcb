/*
 * Keeps text options with one chosen index, and builds the open list anew each time it is shown. A
 * click on a row goes through Select to Set and then Hide, while a click on the blocker only
 * hides. Set clamps the index, refreshes the caption and then notifies. The code relies on value_
 * being -1 while there are no options and a valid index otherwise, since the caption is looked up
 * with it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // The first options added choose index 0 without invoking onValueChanged.
  if (value_ < 0 && !options_.empty()) value_ = 0;
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  // Closed first, because the open rows carry indices into the options about to be removed.
  Hide();
  options_.clear();
  value_ = -1;
  RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  // With no options the upper bound below would be -1, under the lower bound of 0, which
  // std::clamp does not allow.
  if (options_.empty()) return;
  // With three options, 7 becomes 2 and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  const bool changed = index != value_;
  value_ = index;
  RefreshShownValue();
  // Comes last, so listeners find the value and caption already updated. Choosing the current
  // index again notifies nobody.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::Select(int index) {
  SetValue(index);
  Hide();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  captionText->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : std::string());
}

// list_, blocker_ and expanded_ are left to their defaults. A new member that copies should carry
// over must be added here by hand.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      captionText(other.captionText),
      itemHeight(other.itemHeight),
      options_(other.options_),
      value_(other.value_) {}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable() || options_.empty()) return;
  expanded_ = true;
  BuildList();
}

void Dropdown::Hide() { Close(true); }

void Dropdown::Close(bool deactivate) {
  expanded_ = false;
  // Out of the way at once (unless the whole dropdown is going away); gone at the end of the frame.
  for (Ref<GameObject>* part : {&list_, &blocker_}) {
    if (GameObject* object = part->Get()) {
      if (deactivate) object->SetActive(false);
      Destroy(object);
    }
    part->Reset();
  }
}

namespace {

constexpr int kListSortingOrder = 30000;

RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

}  // namespace

void Dropdown::BuildList() {
  World& w = world();
  const auto* own = dynamic_cast<const RectTransform*>(&transform());
  // Without an itemHeight the dropdown's own height is used, and 100 if it has no RectTransform.
  const float rowHeight = itemHeight > 0.0f ? itemHeight : (own != nullptr ? own->rect().height : 100.0f);

  GameObject& blocker = w.CreateUIObject("Blocker", &transform());
  auto& blockerCanvas = blocker.AddComponent<Canvas>();
  blockerCanvas.overrideSorting = true;
  // One below the list, so the rows stay above the blocker and can still be clicked.
  blockerCanvas.sortingOrder = kListSortingOrder - 1;
  RectOf(blocker).SetSizeDelta({1e6f, 1e6f});
  // Invisible, but a graphic is needed to catch the pointer.
  blocker.AddComponent<Image>().SetColor(Color::clear());
  blocker.AddComponent<Button>().onClick.AddListener([this] { Hide(); });
  blocker_ = &blocker;

  GameObject& list = w.CreateUIObject("Dropdown List", &transform());
  auto& listCanvas = list.AddComponent<Canvas>();
  listCanvas.overrideSorting = true;
  listCanvas.sortingOrder = kListSortingOrder;
  RectTransform& listRect = RectOf(list);
  // Anchored to the dropdown's bottom edge with the pivot at the top, the list hangs below it at
  // the same width. Three rows of 40 make it 120 high.
  listRect.SetAnchorMin({0.0f, 0.0f});
  listRect.SetAnchorMax({1.0f, 0.0f});
  listRect.SetPivot({0.5f, 1.0f});
  listRect.SetAnchoredPosition({0.0f, 0.0f});
  listRect.SetSizeDelta({0.0f, rowHeight * static_cast<float>(options_.size())});
  list.AddComponent<Image>();
  list_ = &list;

  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject& item = w.CreateUIObject("Item " + std::to_string(i), &listRect);
    RectTransform& itemRect = RectOf(item);
    itemRect.SetAnchorMin({0.0f, 1.0f});
    itemRect.SetAnchorMax({1.0f, 1.0f});
    itemRect.SetPivot({0.5f, 1.0f});
    // Measured down from the list's top: with rows of 40, row 2 sits at -80.
    itemRect.SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(i)});
    itemRect.SetSizeDelta({0.0f, rowHeight});
    auto& background = item.AddComponent<Image>();
    auto& button = item.AddComponent<Button>();
    button.targetGraphic = &background;
    const int index = static_cast<int>(i);
    button.onClick.AddListener([this, index] { Select(index); });
    GameObject& text = w.CreateUIObject("Item Label", &itemRect);
    RectTransform& textRect = RectOf(text);
    textRect.SetAnchorMin({0.0f, 0.0f});
    textRect.SetAnchorMax({1.0f, 1.0f});
    textRect.SetSizeDelta({0.0f, 0.0f});
    auto& label = text.AddComponent<Label>();
    label.SetText(options_[i]);
    // Leaves the pointer to the row's image, which belongs to the button.
    label.raycastTarget = false;
    label.shrinkToFit = true;  // a long name ("Bahasa Indonesia") stays inside its row
    if (captionText) {
      label.SetFontSize(captionText->fontSize());
      label.SetColor(captionText->color());
    }
  }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (expanded_) {
    Hide();
  } else {
    Show();
  }
}

}  // namespace engine
