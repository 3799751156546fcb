/*
 * Selects which built-in shape Primitives makes, as a bare mesh or a whole object.
 */
#pragma once

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

}  // namespace engine
