/*
 * Provides a test component that logs its lifecycle hooks, so the order of calls across several
 * objects can be read from one list. The journal belongs to the test and must outlive the
 * component, because OnDisable and OnDestroy still write to it during teardown.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace enginetest {

/// Writes "<label>.<Hook>" into a shared journal for every hook it receives.
class Recorder : public engine::Behaviour {
 public:
  Recorder(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace enginetest
