#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformChannel.h"

namespace engine {

// A transform's local pose, offset along one channel. Rotation offsets are Euler degrees
// applied about the object's own axes.
struct TransformPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;

  static TransformPose Read(const Transform& t) {
    return {t.localPosition(), t.localRotation(), t.localScale()};
  }

  void WriteWithOffset(Transform& t, TransformChannel channel, Vector3 offset) const {
    switch (channel) {
      case TransformChannel::Position:
        t.SetLocalPosition(position + offset);
        return;
      case TransformChannel::Rotation:
        t.SetLocalRotation(rotation * Quaternion::Euler(offset));
        return;
      case TransformChannel::Scale:
        t.SetLocalScale(scale + offset);
        return;
    }
  }
};

}  // namespace engine
