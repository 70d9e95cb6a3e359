/*
 * Checks how a toggle area drives a named flag on an actor that walks in and out of it. Each test
 * places one or more areas along x, steps the actor to a position and reads the history of
 * IsWorking that the fixture records. That history shows repeated writes and brief flips that the
 * final value would hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "modules/triggers/bind_toggle_on_hitbox.h"
#include "modules/triggers/toggle_area.h"
#include "tests/modules/triggers/trigger_fixture.h"

namespace modules::triggers::testing {
namespace {

class ToggleAreaTest : public TriggerFixture {
 protected:
  ToggleAreaTest() {
    togglable = &actor.AddComponent<BindToggleOnHitbox>();
    // Each notified value is appended in order, so a test can compare the whole sequence.
    watching = actor.GetComponent<ModelActor>()->IsWorking.Subscribe(
        [this](const bool& value) { written.push_back(value); });
    written.clear();  // the subscription's first call
  }

  // A toggle area over x in [minX, minX + 2] setting IsWorking.
  ToggleArea& AddToggle(const std::string& name, float minX) {
    engine::GameObject& object = world.CreateObject(name);
    object.Tf().SetPosition({minX + 1.0f, 0.0f, 0.0f});
    object.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
    auto& area = object.AddComponent<ToggleArea>();
    area.propertyName = "IsWorking";
    return area;
  }

  BindToggleOnHitbox* togglable = nullptr;
  engine::Subscription watching;
  std::vector<bool> written;
};

TEST_F(ToggleAreaTest, FlagTurnsOnOnceAndOffOnce) {
  AddToggle("desk", 0.0f);
  StepTo(-2.0f);
  // Being outside from the start reports nothing, as the flag is already false.
  EXPECT_TRUE(written.empty());
  // Three steps inside must still give a single true.
  for (int i = 0; i < 3; ++i) StepTo(1.0f);
  StepTo(2.0f);  // on the face: still inside
  EXPECT_EQ(written, (std::vector<bool>{true}));
  StepTo(3.0f);
  StepTo(4.0f);
  EXPECT_EQ(written, (std::vector<bool>{true, false}));
  EXPECT_FALSE(togglable->Status().at("IsWorking"));
}

TEST_F(ToggleAreaTest, DisablingTheAreaDropsTheFlagAtOnce) {
  ToggleArea& desk = AddToggle("desk", 0.0f);
  StepTo(1.0f);
  ASSERT_TRUE(actor.GetComponent<ModelActor>()->IsWorking.Value());
  desk.SetEnabled(false);
  // Read with no step in between, so it is the disabling itself that clears the flag.
  EXPECT_FALSE(actor.GetComponent<ModelActor>()->IsWorking.Value());
  // The actor is still within the box, but a disabled area must not turn the flag on again.
  StepTo(1.0f);
  EXPECT_EQ(written, (std::vector<bool>{true, false}));
}

TEST_F(ToggleAreaTest, AreasSharingANameFollowTheOneThatRunsLast) {
  AddToggle("first", 0.0f);
  AddToggle("second", 10.0f);  // runs after the first: its "outside" wins
  StepTo(1.0f);
  EXPECT_FALSE(actor.GetComponent<ModelActor>()->IsWorking.Value());
  // Both writes happen in one step: the first area sets true, then the second, with the actor
  // outside it, sets false.
  EXPECT_EQ(written, (std::vector<bool>{true, false}));
}

TEST_F(ToggleAreaTest, NamesNeverSeenStayAbsentAndUnknownNamesAreHarmless) {
  ToggleArea& desk = AddToggle("desk", 0.0f);
  desk.propertyName = "Missing";
  // The second step checks that the warning is logged once and not again on each step.
  StepTo(1.0f);
  StepTo(1.0f);
  // The flag is kept under its name even though the actor has no such property to write to.
  EXPECT_TRUE(togglable->Status().at("Missing"));
  EXPECT_FALSE(togglable->Status().contains("IsWorking"));
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(
      log.Count(engine::LogLevel::kWarning,
                "ObservableData<Boolean> Missing in ModelActor not found (Property required)"),
      1);
}

TEST_F(ToggleAreaTest, AreaLeavesTapRayCastsAtCreation) {
  // AddToggle sets no layer itself, so the value comes from adding the ToggleArea.
  EXPECT_EQ(AddToggle("desk", 0.0f).Owner().Layer(), engine::kIgnoreRaycastLayer);
}

}  // namespace
}  // namespace modules::triggers::testing
