/*
 * Turns the engine's lifecycle calls into text that a test can compare. Each override passes its
 * name to Note(), which appends to a journal that several recorders can share, so the order
 * between components shows as well.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

// A component that writes "name.Callback" for every lifecycle call into a shared journal,
// with optional hooks to act from inside a callback.
class Recorder : public engine::Component {
 public:
  // Only the address of the journal is kept, so it must outlive the component, including its last
  // OnDestroy.
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(&journal), label_(std::move(label)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", nullptr); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", nullptr); }
  void OnApplicationQuit() override { Note("Quit", nullptr); }

 private:
  void Note(const char* what, const std::function<void()>& hook) {
    // Written before the hook runs, so callbacks that the hook triggers come after this entry.
    journal_->push_back(label_ + "." + what);
    if (hook) hook();
  }
  std::vector<std::string>* journal_;
  std::string label_;
};
