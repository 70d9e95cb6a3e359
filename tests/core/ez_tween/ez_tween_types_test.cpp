/*
 * Checks that the tween components can be found by name in a type registry and filled from JSON
 * content. The fixture registers the binding base and then the tween types, and its Read helper
 * turns JSON into a component in two passes, one that only checks and one that writes. Problems
 * collect in a shared error list, which the tests inspect after reading.
 */
#include "core/ez_tween/ez_tween_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ez_tween/commons/ez_loop.h"
#include "core/ez_tween/tweening/bind_tween_bounce_int.h"
#include "core/ez_tween/tweening/bind_tween_trs.h"
#include "core/mvvm/a_binding.h"
#include "engine/content/decode_context.h"
#include "engine/content/type_registry.h"

namespace core::ez_tween {
namespace {

class EzTweenTypesTest : public ::testing::Test {
 protected:
  EzTweenTypesTest() {
    // The base goes in first, as the tween bindings are registered as its descendants and take
    // over its property field.
    registry.Component<mvvm::ABinding>("ABinding").Field("property", &mvvm::ABinding::property);
    RegisterEzTweenTypes(registry);
  }

  // Reads `json` into a new component of the named type; problems go to `errors`.
  std::unique_ptr<engine::Component> Read(const std::string& type, const engine::Json& json) {
    const engine::TypeEntry* entry = registry.FindComponent(type);
    if (entry == nullptr || !entry->makeComponent) return nullptr;
    // This pass has no target object; it only gathers problems, so bad content is found before a
    // component is made.
    engine::DecodeContext check(registry, errors, "test.json", engine::DecodeContext::Mode::kCheck,
                                nullptr);
    // The type key picks the component and is not one of its fields, so it is named here as an
    // accepted extra.
    check.DecodeFields(*entry, json, nullptr, {"type"});
    // The list is never cleared between calls, so an error left by an earlier Read makes this one
    // return null too.
    if (!errors.empty()) return nullptr;
    std::unique_ptr<engine::Component> component = entry->makeComponent();
    engine::DecodeContext read(registry, errors, "test.json", engine::DecodeContext::Mode::kRead,
                               nullptr);
    read.DecodeFields(*entry, json, entry->componentData(*component), {"type"});
    return component;
  }

  engine::TypeRegistry registry;
  std::vector<engine::ContentError> errors;
};

TEST_F(EzTweenTypesTest, EveryTweenBindingIsABindingAndTheLoopIsAComponent) {
  const engine::TypeEntry* binding = registry.FindComponent("ABinding");
  ASSERT_NE(binding, nullptr);
  for (const char* name :
       {"BindToggleRotator", "BindTweenBounce", "BindTweenBounceInt", "BindTweenBounceScaleRotate",
        "BindTweenDrop", "BindTweenScale", "BindTweenToggleAngle", "BindTweenToggleScale",
        "BindTweenTranslate", "BindTweenTRS"}) {
    const engine::TypeEntry* entry = registry.FindComponent(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_TRUE(registry.Inherits(*entry, *binding)) << name;
    // An entry without a factory could be looked up but not created from content.
    EXPECT_TRUE(entry->makeComponent) << name;
  }
  EXPECT_NE(registry.FindComponent("EZLoop"), nullptr);
}

TEST_F(EzTweenTypesTest, ContentSetsFieldsAndCurves) {
  const engine::Json json = engine::Json::parse(R"({
    "type": "BindTweenTRS", "property": "Hit", "duration": 0.5,
    "yPos": {"keys": [{"time": 0, "value": 0, "inTangent": 4, "outTangent": 4},
                      {"time": 1, "value": 4, "inTangent": 4, "outTangent": 4}]}
  })");
  std::unique_ptr<engine::Component> component = Read("BindTweenTRS", json);
  ASSERT_TRUE(errors.empty()) << errors.front().problem;
  auto* trs = dynamic_cast<tweening::BindTweenTRS*>(component.get());
  ASSERT_NE(trs, nullptr);
  EXPECT_EQ(trs->property, "Hit");
  EXPECT_FLOAT_EQ(trs->duration, 0.5f);
  // Both tangents equal the slope of 4 between the keys, so the curve is a straight line and 0.25
  // gives 1.
  EXPECT_NEAR(trs->yPos.Evaluate(0.25f), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(trs->xScale.Evaluate(0.5f), 1.0f);  // left out: its default

  auto bounce = Read("BindTweenBounceInt", engine::Json::parse(R"({"_condition": 4})"));
  ASSERT_TRUE(errors.empty());
  // Casting to a reference throws std::bad_cast if the component has another type, which fails the
  // test.
  EXPECT_EQ(dynamic_cast<tweening::BindTweenBounceInt&>(*bounce)._condition, 4);
}

TEST_F(EzTweenTypesTest, AWrongValueIsReportedAndNothingIsMade) {
  const engine::Json json =
      engine::Json::parse(R"({"duration": 1, "scaleX": {"keys": [{"time": "soon"}]}})");
  EXPECT_EQ(Read("EZLoop", json), nullptr);
  // The duration is valid and must not be reported; only the text given as a key time is wrong.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].path.find("scaleX"), std::string::npos) << errors[0].path;
}

}  // namespace
}  // namespace core::ez_tween
