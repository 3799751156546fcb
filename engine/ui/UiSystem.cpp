/*
 * Finds the widget under the pointer and sends it presses, drags, clicks and typed text. Each
 * Input phase first refits canvases and layouts, then handles the pointer, then feeds the focused
 * input field. Hit tests rebuild the draw order from the sorting canvases, take the topmost
 * graphic and climb from it to a component that accepts the gesture. press_ carries one gesture
 * from PointerDown through PointerMove to PointerUp, and the scripted clicks run through the same
 * functions. Exceptions from handlers are logged in Dispatch, so they do not end the gesture.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"

#include "engine/input/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Climbs from the graphic's own object; disabled groups have no say, and a group's own flag is
// read before it can cut off its parents.
bool BlocksRaycasts(const Graphic& graphic) {
  for (const Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
    if (const auto* group = t->GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
      if (!group->blocksRaycasts) return false;
      if (group->ignoreParentGroups) break;
    }
  }
  return true;
}

// Adds a parent before its children and earlier siblings before later ones, so what is drawn on
// top comes later in the list. An inactive object drops its whole subtree.
void CollectFrom(const Transform& t, const Canvas& root, std::vector<Ref<Graphic>>& out) {
  if (!t.gameObject().activeInHierarchy()) return;
  if (const auto* canvas = t.GetComponent<Canvas>(); canvas != nullptr && canvas != &root) {
    if (canvas->IsSortingRoot()) return;  // drawn in its own place among the sorting roots
    if (!canvas->enabled()) return;       // a switched-off canvas hides all it holds
  }
  for (const auto& component : t.gameObject().components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get());
        graphic != nullptr && graphic->isActiveAndEnabled()) {
      out.emplace_back(graphic);
    }
  }
  for (const Transform* child : t.children()) CollectFrom(*child, root, out);
}

// Inside every enabled mask above the graphic (up to its canvas).
bool InsideMasks(const Graphic& graphic, Vector2 point) {
  for (const Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
    if (const auto* mask = t->GetComponent<RectMask2D>();
        mask != nullptr && mask->enabled() && !mask->ContainsScreenPoint(point)) {
      return false;
    }
  }
  return true;
}

bool TakesIt(const PointerHandler& handler, bool drags) {
  return drags ? handler.TakesDrags() : handler.TakesClicks();
}

}  // namespace

UiSystem::UiSystem(World& world) {
  // Input must tick first in the Input phase: systems tick in creation order.
  world.System<Input>();
  world.System<Screen>();
}

UiSystem& UiSystem::Of(World& world) { return world.System<UiSystem>(); }

void UiSystem::Tick(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Comes before the pointer so that hit tests see this frame's rectangles.
  Refresh();
  // Guarded apart from typing, so an exception here does not cost the field its input.
  Guarded("pointer", [&] { ProcessPointer(); });
  Guarded("typing", [&] { ProcessTyping(); });
}

template <class Call>
void UiSystem::Guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string("UI ") + what + " handling threw: " + error.what(), "UI");
  } catch (...) {
    Log::Error(std::string("UI ") + what + " handling threw", "UI");
  }
}

template <class T>
void UiSystem::Add(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& known : list) {
    if (known.Get() == &item) return;
  }
  // Expired references are dropped when something new is added; until then the loops over these
  // lists skip them.
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  list.emplace_back(&item);
}

void UiSystem::Register(Canvas& canvas) { Add(canvases_, canvas); }

void UiSystem::Register(LayoutGroup& group) { Add(layouts_, group); }

void UiSystem::Refresh() {
  const Screen& screen = world().System<Screen>();
  // Goes by index and reads the size each time, so an addition to the list during the calls does
  // not invalidate the loop.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    if (Canvas* canvas = canvases_[i].Get()) {
      canvas->FitToScreen(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    }
  }
  // Layout follows the canvases because their size may change what it has to fill. The guard spans
  // the whole loop: one group that throws ends the pass until the next refresh.
  Guarded("layout", [&] {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
      LayoutGroup* group = layouts_[i].Get();
      if (group != nullptr && group->isActiveAndEnabled()) group->SetLayoutNow();
    }
  });
}

void UiSystem::CollectDrawOrder() {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* canvas = ref.Get();
    if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->IsSortingRoot()) roots.push_back(canvas);
  }
  // Canvases with equal sortingOrder keep their order in the list, so which one is on top does not
  // flicker.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  drawOrder_.clear();
  for (const Canvas* root : roots) CollectFrom(root->transform(), *root, drawOrder_);
}

std::vector<UiHit> UiSystem::RaycastAll(Vector2 screenPoint) {
  CollectDrawOrder();
  std::vector<UiHit> hits;
  // Runs from the back, so the first hit is the topmost and depth is the index in the draw order.
  for (int i = static_cast<int>(drawOrder_.size()) - 1; i >= 0; --i) {
    Graphic* graphic = drawOrder_[static_cast<std::size_t>(i)].Get();
    if (graphic == nullptr || !graphic->raycastTarget || !BlocksRaycasts(*graphic)) continue;
    if (graphic->ContainsScreenPoint(screenPoint) && InsideMasks(*graphic, screenPoint))
      hits.push_back({graphic, i});
  }
  return hits;
}

// Only the topmost hit counts: if neither it nor an ancestor takes the gesture, the result is null
// and nothing underneath is tried. Climbing lets a label drawn on a button pass the press to the
// button.
Component* UiSystem::HandlerAt(Vector2 point, bool drags) {
  const std::vector<UiHit> hits = RaycastAll(point);
  if (hits.empty()) return nullptr;
  for (const Transform* t = &hits.front().graphic->transform(); t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
          handler != nullptr && TakesIt(*handler, drags)) {
        return component.get();
      }
    }
  }
  return nullptr;
}

// A null target, or one that is not a PointerHandler, is ignored, so callers pass their references
// unchecked.
template <class Call>
void UiSystem::Dispatch(Component* target, Call&& call) {
  auto* handler = dynamic_cast<PointerHandler*>(target);
  if (handler == nullptr) return;
  try {
    call(*handler);
  } catch (const std::exception& error) {
    Log::Error(std::string("a UI handler of ") + target->name() + " threw: " + error.what(), "UI");
  } catch (...) {
    Log::Error("a UI handler of " + target->name() + " threw", "UI");
  }
}

void UiSystem::ProcessPointer() {
  const Input& input = world().System<Input>();
  const Vector3 at = input.mousePosition();
  const Vector2 point{at.x, at.y};
  // The order matters when one tick holds both press and release: down, move and up then still
  // form a full gesture. Moving on the release tick too lets the last step count as a drag before
  // PointerUp decides about a click.
  if (input.GetMouseButtonDown(0)) PointerDown(point);
  if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) PointerMove(point);
  if (input.GetMouseButtonUp(0)) PointerUp(point);
}

void UiSystem::ProcessTyping() {
  InputField* field = focused_.Get();
  if (field == nullptr) return;
  // The field may have lost focus or been switched off by other code since the last tick.
  if (!field->isFocused() || !field->isActiveAndEnabled()) {
    focused_.Reset();
    return;
  }
  const Input& input = world().System<Input>();
  // Backspace acts on the text from before this tick, and Return comes last so that characters
  // typed along with it still get in.
  if (input.GetKeyDown(KeyCode::Backspace)) field->Backspace();
  field->Type(input.inputString());
  if (input.GetKeyDown(KeyCode::Return)) field->DeactivateInputField();
  if (!field->isFocused()) focused_.Reset();
}

void UiSystem::PointerDown(Vector2 point) {
  press_ = Press{};
  press_.active = true;
  press_.start = point;
  press_.last = point;
  // The two targets can differ: pressing a click-only widget inside a ScrollRect gives the widget
  // the click and the ScrollRect the drag.
  press_.clickTarget = HandlerAt(point, false);
  press_.dragTarget = HandlerAt(point, true);
  // Pressing anything but the focused field ends its editing before the new target hears of the
  // press.
  if (InputField* field = focused_.Get(); field != nullptr && press_.clickTarget.Get() != field) {
    field->DeactivateInputField();
    focused_.Reset();
  }
  const PointerEvent e{point, point, {}};
  Dispatch(press_.clickTarget.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
  // A widget that takes both, such as a slider, gets the press once.
  if (press_.dragTarget.Get() != press_.clickTarget.Get()) {
    Dispatch(press_.dragTarget.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
  }
}

void UiSystem::PointerMove(Vector2 point) {
  if (!press_.active) return;
  const PointerEvent e{point, press_.start, point - press_.last};
  press_.last = point;
  // Distance is measured from the start of the press, so small steps add up. Once begun, the drag
  // lasts until release, even if the pointer comes back. The first OnDrag follows OnBeginDrag at
  // once and carries only the latest step, not the movement before the threshold.
  if (!press_.dragging && press_.dragTarget && (point - press_.start).magnitude() > kDragThreshold) {
    press_.dragging = true;
    Dispatch(press_.dragTarget.Get(), [&](PointerHandler& h) { h.OnBeginDrag(e); });
  }
  if (press_.dragging) Dispatch(press_.dragTarget.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerUp(Vector2 point) {
  if (!press_.active) return;
  const PointerEvent e{point, press_.start, {}};
  Component* target = press_.clickTarget.Get();
  Dispatch(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // A drag is not a click; nor is a release away from the pressed widget.
  if (!press_.dragging && target != nullptr && HandlerAt(point, false) == target) {
    Dispatch(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
    // Follows the click because only a field that is focused by now is remembered for typing.
    Focus(target);
  }
  if (press_.dragging) Dispatch(press_.dragTarget.Get(), [&](PointerHandler& h) { h.OnEndDrag(e); });
  // Clears the gesture, so a later move or release without a press does nothing.
  press_ = Press{};
}

void UiSystem::Focus(Component* clicked) {
  auto* field = dynamic_cast<InputField*>(clicked);
  if (field != nullptr && field->isFocused()) focused_ = field;
}

bool UiSystem::ClickAt(Vector2 screenPoint) {
  Refresh();
  Component* target = HandlerAt(screenPoint, false);
  // Judged before the click: what it does may switch the widget off.
  const auto* selectable = dynamic_cast<const Selectable*>(target);
  // A handler that is not a Selectable has no interactable state and counts as taking the click.
  const bool taken = target != nullptr && (selectable == nullptr || selectable->IsInteractable());
  // With no move between press and release there is no drag, so the pair can end in a click.
  PointerDown(screenPoint);
  PointerUp(screenPoint);
  return taken;
}

bool UiSystem::Click(std::string_view path) {
  GameObject* object = world().Find(path);
  if (object == nullptr) {
    Log::Warning("nothing active to click at " + std::string(path), "UI");
    return false;
  }
  return Click(*object);
}

// Clicks the object as a player would, at its centre, and refuses with a warning if the pointer
// would land elsewhere. True means the press and release were sent, not that the handler
// succeeded.
bool UiSystem::Click(GameObject& object) {
  if (!object.activeInHierarchy()) {
    Log::Warning(object.name() + " is not active and cannot be clicked", "UI");
    return false;
  }
  Refresh();
  const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
  if (rect == nullptr) {
    Log::Warning(object.name() + " is not a UI element", "UI");
    return false;
  }
  // The nearest click handler on the object or above it, so naming a button's label clicks the
  // button.
  Component* own = nullptr;
  for (const Transform* t = rect; t != nullptr && own == nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
          handler != nullptr && handler->TakesClicks()) {
        own = component.get();
        break;
      }
    }
  }
  // The centre in world space serves directly as the screen point.
  const Vector3 centre = rect->TransformPoint(Vector3(rect->rect().center()));
  const Vector2 point{centre.x, centre.y};
  const std::vector<UiHit> hits = RaycastAll(point);
  // Compares handlers rather than graphics, so a child drawn over the centre is no obstacle as
  // long as it leads to the same handler.
  if (own == nullptr || hits.empty() || HandlerAt(point, false) != own) {
    const std::string blocker = hits.empty() ? std::string("nothing that takes the pointer")
                                             : hits.front().graphic->gameObject().name();
    Log::Warning(object.name() + " cannot be clicked: the pointer lands on " + blocker, "UI");
    return false;
  }
  if (const auto* selectable = dynamic_cast<const Selectable*>(own);
      selectable != nullptr && !selectable->IsInteractable()) {
    Log::Warning(object.name() + " is not interactable", "UI");
    return false;
  }
  PointerDown(point);
  PointerUp(point);
  return true;
}

}  // namespace engine
