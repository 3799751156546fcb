#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorParameterType.h"

namespace engine {

// What an Animator can be told and which states it can be in: authored once (scene data)
// and shared by every animator that uses it. The first state added is the default.
class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // 0 / 1 for bools and triggers
  };
  struct State {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
  };
  // Taken once `parameter` (a bool, or a trigger, which it consumes) reads `value`,
  // from the state `from` ("" for any state other than `to`).
  struct Transition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
  };

  explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}
  static std::shared_ptr<AnimatorController> Create(std::string name = "Controller") {
    return std::make_shared<AnimatorController>(std::move(name));
  }

  const std::string& name() const { return name_; }
  // Each returns *this for chaining; a name already used is refused (logged).
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  AnimatorController& AddState(std::string name, float length = 1.0f, bool loop = true);
  AnimatorController& AddTransition(std::string from, std::string to, std::string parameter,
                                    bool value = true);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const Parameter* FindParameter(std::string_view name) const;
  const State* FindState(std::string_view name) const;

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
};

}  // namespace engine
