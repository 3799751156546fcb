/*
 * Turns the object in each update by speed times deltaTime, so the rate doesn't depend on the
 * frame rate.
 */
#include "shell/ui/MegaBundleRotator.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace shell {

void MegaBundleRotator::Update() { transform().Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()}); }

}  // namespace shell
