#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/world/world.h"
#include "modules/triggers/signal_trigger.h"
#include "modules/triggers/trigger_area.h"
#include "modules/triggers/trigger_invoker.h"

namespace modules::triggers::testing {

// An area owner: a pad that records every signal it hears, with the frame it came in.
class ModelPad : public core::mvvm::AViewModel {
 public:
  struct Heard {
    std::string pad;
    TriggerState state;
    std::int64_t frame;
  };

  core::mvvm::ObservableCommand<SignalTrigger> ChannelTrigger;

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table())
            .Add("ChannelTrigger", &ModelPad::ChannelTrigger);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

// The actor's view model, with the flag toggle areas set.
class ModelActor : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> IsWorking{false};

  static const core::mvvm::PropertyTable& Table() {
    static const core::mvvm::PropertyTable table =
        core::mvvm::PropertyTable(&AViewModel::Table()).Add("IsWorking", &ModelActor::IsWorking);
    return table;
  }
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

// A world on the virtual clock with an actor carrying the invoker; pads are added on
// demand, each a 2 x 2 x 2 box along x.
class TriggerFixture : public ::testing::Test {
 protected:
  TriggerFixture() {
    actor.AddComponent<ModelActor>();
    invoker = &actor.AddComponent<TriggerInvoker>();
  }

  struct Pad {
    engine::GameObject* owner;
    ModelPad* vm;
    TriggerArea* area;
    engine::Subscription listening;
  };

  // A pad whose box spans [minX, minX + 2] on x and [-1, 1] on y and z.
  Pad& AddPad(const std::string& name, float minX) {
    engine::GameObject& owner = world.CreateObject(name);
    auto& vm = owner.AddComponent<ModelPad>();
    engine::GameObject& areaObject = world.CreateObject(name + "_area", &owner);
    areaObject.Tf().SetLocalPosition({minX + 1.0f, 0.0f, 0.0f});
    areaObject.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
    auto& area = areaObject.AddComponent<TriggerArea>();
    area.property = "ChannelTrigger";
    pads.push_back(Pad{&owner, &vm, &area,
                       vm.ChannelTrigger.Subscribe([this, name](const SignalTrigger& signal) {
                         heard.push_back({name, signal.State, world.Time().frameCount});
                         lastSignalArea = signal.Trigger.Get();
                         lastSignalInvoker = signal.Invoker.Get();
                       })});
    return pads.back();
  }

  // Puts the actor at x, runs one frame and returns what was heard in it.
  std::vector<std::pair<std::string, TriggerState>> StepTo(float x) {
    actor.Tf().SetPosition({x, 0.0f, 0.0f});
    return Step();
  }
  std::vector<std::pair<std::string, TriggerState>> Step() {
    const std::size_t before = heard.size();
    world.Frame(1.0f / 60.0f);
    std::vector<std::pair<std::string, TriggerState>> out;
    for (std::size_t i = before; i < heard.size(); ++i)
      out.emplace_back(heard[i].pad, heard[i].state);
    return out;
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject& actor = world.CreateObject("actor");
  TriggerInvoker* invoker = nullptr;
  std::deque<Pad> pads;
  std::vector<ModelPad::Heard> heard;
  TriggerArea* lastSignalArea = nullptr;
  TriggerInvoker* lastSignalInvoker = nullptr;
};

}  // namespace modules::triggers::testing
