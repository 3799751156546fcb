/*
 * Tracks parameter values, the current state and the position within it for a shared, read-only
 * controller. SetController fills values_ in the order of the controller's parameters, and Find
 * and TakeTransition depend on that matching index. Update moves the position first and then takes
 * at most one transition, so a newly entered state stays at 0 until the next Update. changeCount_
 * rises when a setting, value or state is written, but not when time merely passes.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  state_.clear();
  normalizedTime_ = 0.0f;
  if (controller_) {
    for (const auto& p : controller_->parameters()) values_.push_back({p.type, p.defaultValue});
    // The first state listed is the starting one.
    if (!controller_->states().empty()) state_ = controller_->states().front().name;
  }
  ++changeCount_;
}

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  if (controller_) {
    const auto& params = controller_->parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
      // Name and type must both match: asking for an int parameter as a float logs a warning and
      // yields 0.
      if (params[i].name == name && params[i].type == type) return &values_[i];
    }
  }
  Log::Warning(
      "animator '" + this->name() + "' has no " + TypeName(type) + " parameter '" + std::string(name) + "'",
      "Animator");
  return nullptr;
}

Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) {
  // Casting const away is allowed because this overload runs only on a non-const Animator.
  return const_cast<Value*>(static_cast<const Animator*>(this)->Find(name, type));
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
  Value* v = Find(name, type);
  // Writing the value already held is no change, so setting a trigger twice counts once.
  if (!v || v->value == value) return;
  v->value = value;
  ++changeCount_;
}

void Animator::SetBool(std::string_view name, bool value) {
  Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Bool);
  return v && v->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  // Every kind is stored as a float, which holds whole numbers exactly up to 16777216 in size.
  Set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Int);
  return v ? static_cast<int>(v->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  Set(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Float);
  return v ? v->value : 0.0f;
}
void Animator::SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0.0f); }
bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = Find(name, AnimatorParameterType::Trigger);
  return v && v->value != 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) != nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_ || !controller_->FindState(state)) {
    Log::Warning("animator '" + name() + "' has no state '" + std::string(state) + "'", "Animator");
    return;
  }
  // Naming the current state is allowed and restarts it at the given position.
  Enter(std::string(state), std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
  state_ = state;
  normalizedTime_ = normalizedTime;
  ++changeCount_;
}

void Animator::SetApplyRootMotion(bool apply) {
  if (apply == applyRootMotion_) return;
  applyRootMotion_ = apply;
  ++changeCount_;
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed == speed_) return;
  speed_ = speed;
  ++changeCount_;
}

void Animator::TakeTransition() {
  const auto& params = controller_->parameters();
  for (const auto& t : controller_->transitions()) {
    // An empty from matches any state; skipping transitions to the current state keeps such a one
    // from restarting it on every Update.
    if (t.to == state_ || (!t.from.empty() && t.from != state_)) continue;
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (params[i].name != t.parameter) continue;
      Value& v = values_[i];
      // Leaves the parameter loop only, so the next transition is still tried.
      if ((v.value != 0.0f) != t.value) break;
      // A trigger is used up by the transition it fires, while other kinds keep their value.
      if (v.type == AnimatorParameterType::Trigger) v.value = 0.0f;
      Enter(t.to, 0.0f);
      // The first match wins, so the controller's order of transitions is their priority.
      return;
    }
  }
}

void Animator::Update() {
  if (!controller_) return;
  if (const auto* state = controller_->FindState(state_)) {
    const float step = Time::deltaTime() * speed_;
    if (state->length > 0.0f) {
      // Position is a fraction of the length: a step of 0.5 in a state of length 2 adds 0.25.
      normalizedTime_ += step / state->length;
      // Subtracting the floor wraps backwards too, as a negative speed needs: -0.25 becomes 0.75.
      if (state->loop) normalizedTime_ -= std::floor(normalizedTime_);
    } else {
      // A state without length counts as finished at once, which also avoids dividing by zero.
      normalizedTime_ = 1.0f;
    }
  }
  TakeTransition();
}

}  // namespace engine
