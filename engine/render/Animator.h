#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays the states of its controller for the desktop front end: keeps the parameter
// values, the current state and its normalised time (0..1 over the state's length; past
// 1 for a state that does not loop and has ended). Each frame (scaled time, times
// `speed`) time advances, then the first transition whose condition holds is taken.
// Setting or reading a parameter the controller does not have, or with another type, is
// refused (logged; reads give 0 / false).
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
  }

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Resets the parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Enters the state at once at the normalised time; an unknown state is refused (logged).
  void Play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& currentState() const { return state_; }
  bool IsInState(std::string_view state) const { return state_ == state; }
  float normalizedTime() const { return normalizedTime_; }

  bool applyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply);
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Bumped by every change of parameters, state, root motion or speed (not by time).
  int changeCount() const { return changeCount_; }

  void Update() override;

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  Value* Find(std::string_view name, AnimatorParameterType type);
  const Value* Find(std::string_view name, AnimatorParameterType type) const;
  void Set(std::string_view name, AnimatorParameterType type, float value);
  void Enter(const std::string& state, float normalizedTime);
  void TakeTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;  // in the controller's parameter order
  std::string state_;
  float normalizedTime_ = 0.0f;
  bool applyRootMotion_ = false;
  float speed_ = 1.0f;
  int changeCount_ = 0;
};

}  // namespace engine
