#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;
class LayoutGroup;
class PointerHandler;

// The UI of a world: fits canvases to the screen, lays out layout groups and routes the
// pointer to widgets by hit-testing in draw order (canvases by sorting order, then the
// hierarchy depth first; what is drawn last is hit first). A hit needs an active, enabled
// graphic with raycastTarget whose canvas groups all block raycasts; the press goes to the
// nearest pointer handler at or above it. A non-interactable widget swallows the click.
//
// Each frame, in the Input phase (after Input), it reads the primary pointer: a press picks
// the handler, a release over the same handler clicks it, a move of more than
// kDragThreshold pixels turns the press into a drag for the nearest drag handler.
class UiSystem final : public WorldSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;

  explicit UiSystem(World& world);
  static UiSystem& Of(World& world);

  void Tick(FramePhase phase) override;

  // Canvases fitted and layouts done now (also done at the start of every frame).
  void Refresh();
  // Every hit under the point, topmost first.
  std::vector<UiHit> RaycastAll(Vector2 screenPoint);
  // Whether the pointer there would land on UI (and not reach the scene behind).
  bool IsOverUi(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

  // A press and release at the point, at once. False when nothing took the click.
  bool ClickAt(Vector2 screenPoint);
  // Clicks the object at `path` ("Canvas/Panel/Ok", as World::Find) at its centre, as a
  // finger would: false (with a warning naming what is in the way) when it is missing,
  // inactive, not interactable or covered.
  bool Click(std::string_view path);
  bool Click(GameObject& object);

  InputField* focusedInputField() const { return focused_.Get(); }

  // Canvases and layout groups announce themselves when enabled.
  void Register(Canvas& canvas);
  void Register(LayoutGroup& group);

 private:
  struct Press {
    bool active = false;
    bool dragging = false;
    Vector2 start;
    Vector2 last;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
  };

  void CollectDrawOrder();
  void ProcessPointer();
  void ProcessTyping();
  void PointerDown(Vector2 point);
  void PointerMove(Vector2 point);
  void PointerUp(Vector2 point);
  // The nearest handler at or above the topmost hit that takes clicks (or drags).
  Component* HandlerAt(Vector2 point, bool drags);
  void Focus(Component* clicked);
  template <class Call>
  void Dispatch(Component* target, Call&& call);

  template <class T>
  static void Add(std::vector<Ref<T>>& list, T& item);
  template <class Call>
  void Guarded(const char* what, Call&& call);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> layouts_;
  std::vector<Ref<Graphic>> drawOrder_;
  Press press_;
  Ref<InputField> focused_;
};

}  // namespace engine
