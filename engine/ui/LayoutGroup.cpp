/*
 * Sizes and places a group's children along a main axis, with the other axis called cross.
 * SetLayoutNow first collects the children that take part, then settles all main sizes, because
 * the space left over depends on their sum. Only then does a second loop work out each cross size
 * and write anchors, size and position. A child's sizeDelta is both read as a size and written as
 * the result.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Later sources override earlier ones: sizeDelta, then a label's text size, then the
// LayoutElement's values that are not negative. The minimum wins last, so min 50 with preferred 30
// gives 50.
LayoutGroup::Sizes LayoutGroup::SizesOf(const RectTransform& child, int axis) {
  Sizes sizes;
  sizes.preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
  if (const auto* label = child.GetComponent<Label>()) {
    sizes.preferred = axis == 0 ? label->preferredWidth() : label->preferredHeight();
  }
  if (const auto* element = child.GetComponent<LayoutElement>()) {
    const float min = axis == 0 ? element->minWidth : element->minHeight;
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
  }
  sizes.preferred = std::max(sizes.min, sizes.preferred);
  return sizes;
}

void LayoutGroup::OnEnable() { world().System<UiSystem>().Register(*this); }

void LayoutGroup::SetLayoutNow() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (self == nullptr) return;
  std::vector<RectTransform*> children;
  for (Transform* t : self->children()) {
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (rect == nullptr || !rect->gameObject().activeSelf()) continue;
    if (const auto* element = rect->GetComponent<LayoutElement>();
        element != nullptr && element->ignoreLayout) {
      continue;
    }
    children.push_back(rect);
  }
  const Rect area = self->rect();
  const float inner[2] = {area.width - padding.left - padding.right,
                          area.height - padding.top - padding.bottom};
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  // Indexed by axis like inner, 0 for width and 1 for height, so one piece of code serves rows and
  // columns.
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

  // Main axis: preferred sizes, then what is left shared by flexibility.
  std::vector<float> mainSize(children.size());
  std::vector<float> flexible(children.size());
  // The empty case is separate because size() - 1 is unsigned and would wrap around.
  float used = spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
  float totalFlexible = 0.0f;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Sizes s = SizesOf(*children[i], main);
    mainSize[i] =
        control[main] ? s.preferred : (main == 0 ? children[i]->sizeDelta().x : children[i]->sizeDelta().y);
    // Forced expansion gives a weight of at least 1; an axis the group does not control never
    // grows.
    flexible[i] = control[main] ? std::max(s.flexible, expand[main] ? 1.0f : 0.0f) : 0.0f;
    used += mainSize[i];
    totalFlexible += flexible[i];
  }
  const float left = inner[main] - used;
  // With 300 inside, spacing 10 and sizes 100 and 50, 140 is left; weights 1 and 3 make them 135
  // and 155. When left is negative nothing shrinks and the children run past the end.
  if (left > 0.0f && totalFlexible > 0.0f) {
    for (std::size_t i = 0; i < children.size(); ++i) mainSize[i] += left * flexible[i] / totalFlexible;
    used = inner[main];
  }
  const float alignMain = main == 0 ? childAlignment.x : childAlignment.y;
  // Clamping at 0 makes overfull content start at the padding whatever the alignment.
  float cursor = std::max(0.0f, inner[main] - used) * alignMain;

  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    const Sizes crossSizes = SizesOf(child, cross);
    const float current = cross == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    float crossSize = current;
    if (control[cross]) {
      // The cap at the inner size also beats the child's minimum on this axis.
      crossSize = (expand[cross] || crossSizes.flexible > 0.0f)
                      ? inner[cross]
                      : std::min(crossSizes.preferred, inner[cross]);
    }
    const float alignCross = cross == 0 ? childAlignment.x : childAlignment.y;
    const float crossOffset = std::max(0.0f, inner[cross] - crossSize) * alignCross;

    // Offsets from the group's top-left corner, x to the right, y downwards.
    const float x = padding.left + (main == 0 ? cursor : crossOffset);
    const float y = padding.top + (main == 1 ? cursor : crossOffset);
    const float w = main == 0 ? mainSize[i] : crossSize;
    const float h = main == 1 ? mainSize[i] : crossSize;
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    child.SetSizeDelta({w, h});
    // With x 10, w 100, y 20, h 40 and a centred pivot, the position is (60, -40); y is negated
    // because it is counted downwards here.
    const Vector2 pivot = child.pivot();
    // Anchors at the top-left corner of the group's rectangle.
    child.SetAnchoredPosition({x + pivot.x * w, -(y + (1.0f - pivot.y) * h)});
    cursor += mainSize[i] + spacing;
  }
}

}  // namespace engine
