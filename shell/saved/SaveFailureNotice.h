#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace shell {

// Tells the player, at the first storage failure of a run, that progress is
// not being saved and why: a banner across the top that catches no touches
// and goes away by itself. Later failures of the same run change nothing.
//
// Steps: waiting (subscribed to the world's storage failures; a failure from
// before it existed counts too) -> showing (for ShowSeconds of real time) ->
// done. A failure may be reported on any thread; it is shown on the next frame.
class SaveFailureNotice : public engine::Component {
 public:
  static constexpr float ShowSeconds = 8.0f;
  static constexpr const char* TitleKey = "Storage.notsaved";

  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> reason;

  // The notice under `parent` (the screens' canvas), its banner hidden. The
  // scene root adds it once; it lives as long as the scene.
  static SaveFailureNotice& Build(engine::World& world, engine::Transform* parent);

  bool Showing() const;
  bool Done() const { return done_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Shared with the listener, which may outlive a frame of this component.
  struct Mailbox {
    std::mutex mutex;
    std::optional<std::string> first;
  };

  void Show(const std::string& why);

  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::uint64_t token_ = 0;
  float shownFor_ = 0.0f;
  bool done_ = false;
};

}  // namespace shell
