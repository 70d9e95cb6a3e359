#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/component.h"

namespace engine_test {

using Journal = std::vector<std::string>;

// A component that writes "tag.Step" into a journal at each lifecycle step, then runs the
// action set for that step, if any (throw, destroy, add components...).
class Probe : public engine::Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  std::function<void(Probe&)> onCreate, onEnable, onStart, onUpdate, onLateUpdate, onDisable,
      onDestroy;
  int touches = 0;  // written after an action, so that ASan sees any use after free

 protected:
  void OnCreate() override { Step("Create", onCreate); }
  void OnEnable() override { Step("Enable", onEnable); }
  void OnStart() override { Step("Start", onStart); }
  void OnUpdate() override { Step("Update", onUpdate); }
  void OnLateUpdate() override { Step("LateUpdate", onLateUpdate); }
  void OnDisable() override { Step("Disable", onDisable); }
  void OnDestroy() override { Step("Destroy", onDestroy); }

 private:
  void Step(const char* name, const std::function<void(Probe&)>& action) {
    journal_.push_back(tag_ + "." + name);
    if (action) action(*this);
    ++touches;
  }

  Journal& journal_;
  std::string tag_;
};

// Returns the journal's entries and empties it, so that a test reads one stage at a time.
inline Journal Take(Journal& journal) {
  return std::exchange(journal, {});
}

}  // namespace engine_test
