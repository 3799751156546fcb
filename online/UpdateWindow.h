#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "online/BaseOnlineMenu.h"

namespace engine {
class Button;
class CloneMap;
}  // namespace engine

namespace online {

// The update-required window of the matchmaking screen: Update opens the game's store
// listing in the browser; Close leaves online play for the money room and removes the
// window. Matchmaking makes one from its template (MatchmakingUI::ShowUpdateWindow);
// nothing in the game asks for it yet.
class UpdateWindow : public BaseOnlineMenu {
 public:
  // The desktop build has no store: a reserved address stands for the listing.
  static constexpr const char* StoreListing = "https://store.zelvanor.example/";

  engine::Ref<engine::Button> updateBtn;
  engine::Ref<engine::Button> closeBtn;

  void Init() override;
  const std::string& Url() const { return _url; }

  void Awake() override { Init(); }
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Close();

  std::string _url;
};

}  // namespace online
