#pragma once

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "online/net/Networked.h"
#include "online/nettest/PlayerType.h"

namespace online {

// Shows the clicks the host took: for each, the host spawns a networked cube at the
// cell and has every peer colour it for the side that clicked.
class TestVisualManager : public net::Networked {
 public:
  // The cube's template: a networked object with a renderer.
  engine::Ref<engine::GameObject> cube;

  // Host: a click the referee took.
  void OnGridClicked(float x, float y, PlayerType side);

  void Start() override;
  void OnDestroy() override;

 protected:
  void DeclareCalls(net::CallHandlers& calls) override;

 private:
  void SpawnCube(float x, float y, std::int32_t side);
  void SetCubeColor(std::uint64_t id, std::int32_t side);

  engine::Ref<engine::Component> clicksFrom_;  // the referee listened to
  engine::EventToken clicks_ = 0;
};

}  // namespace online
