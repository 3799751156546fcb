/*
 * Builds the tables of parameters, states and transitions that a controller hands out by const
 * reference. Each Add call checks its input against what is already stored; input that does not
 * fit is logged and leaves the tables unchanged, so a chain carries on after a refusal.
 * Transitions refer to their states and parameter by name, so those have to be added first.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
  if (name.empty() || FindParameter(name)) {
    Log::Warning("controller '" + name_ + "': parameter '" + name + "' is empty or already there",
                 "Animator");
    return *this;
  }
  parameters_.push_back({std::move(name), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop) {
  if (name.empty() || FindState(name)) {
    Log::Warning("controller '" + name_ + "': state '" + name + "' is empty or already there", "Animator");
    return *this;
  }
  // A negative or NaN length fails the comparison and is stored as 0, so -2 becomes 0.
  states_.push_back({std::move(name), length > 0.0f ? length : 0.0f, loop});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string parameter,
                                                      bool value) {
  const Parameter* p = FindParameter(parameter);
  const bool switchable =
      p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger);
  // An empty source skips the lookup because it stands for any state, while the target has to
  // exist. Float and Int parameters are refused, since the condition is a plain bool.
  if (!FindState(to) || (!from.empty() && !FindState(from)) || !switchable) {
    Log::Warning("controller '" + name_ + "': transition " + from + " -> " + to + " on '" + parameter +
                     "' needs known states and a bool or trigger parameter",
                 "Animator");
    return *this;
  }
  transitions_.push_back({std::move(from), std::move(to), std::move(parameter), value});
  return *this;
}

// The result points into parameters_, so a later AddParameter can invalidate it when the vector
// grows.
const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace engine
