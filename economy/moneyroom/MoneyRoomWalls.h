#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace economy {

// The platform under the money box, sized to the grid's footprint.
class MoneyRoomWalls : public engine::Component {
 public:
  static constexpr float ResizeSeconds = 0.5f;
  static constexpr float PlatformHeight = 2.0f;

  engine::Ref<engine::Transform> platform;

  // Grid dimensions to a platform of w x 0.5 by l x 0.75, at once or in half a second.
  void SetSize(int w, int h, int l, bool isImmediate);
  // The platform's scale (width, 2, length); the height is kept but not shown.
  void UpdateSize(float width, float height, float length);

  float width() const { return _width; }
  float height() const { return _height; }
  float length() const { return _length; }

  void OnDisable() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Resize(float fromWidth, float fromLength);

  float _width = 0;
  float _height = 0;
  float _length = 0;
  engine::RoutineHandle _resize;
  bool _resizing = false;
};

}  // namespace economy
