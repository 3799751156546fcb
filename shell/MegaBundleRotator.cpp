/*
 * Turns its object about the z axis at a speed independent of frame rate.
 */
#include "shell/MegaBundleRotator.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace shell {

void MegaBundleRotator::Update() { transform().Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()}); }

}  // namespace shell
