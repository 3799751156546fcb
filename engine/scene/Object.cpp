#include "engine/scene/Object.h"

namespace engine {

Object::Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->target = nullptr; }

}  // namespace engine
