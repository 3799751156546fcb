/*
 * Carries a mouse press to the host: the pointer casts a ray from the camera, the cell it hits
 * reports its own position, and the manager sends that on with the local side. Turns are not
 * checked here, so a press out of turn is sent as well.
 */
#include "online/nettest/GridItemRed.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "online/nettest/TestGameManager.h"

namespace online {

void GridItemRed::OnPointerDown() {
  TestGameManager* manager = TestGameManager::Instance();
  if (manager == nullptr) return;
  // A cell's position doubles as its grid coordinates, so the cell at (3, 1) sends 3 and 1.
  const engine::Vector3 at = transform().position();
  manager->GridClickedRpc(at.x, at.y, manager->localPlayerType);
}

void GridPointer::Update() {
  const engine::Input& input = engine::Input::Current();
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr || !input.GetMouseButtonDown(0)) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(input.mousePosition()), hit)) return;
  if (hit.collider == nullptr) return;
  if (auto* cell = hit.collider->GetComponent<GridItemRed>()) cell->OnPointerDown();
}

}  // namespace online
