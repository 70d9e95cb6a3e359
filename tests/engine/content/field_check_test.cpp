/*
 * Tests the value checks that a registry can attach to the fields of a record. The fixture
 * registers Timing with one check per field, and Decode runs a JSON object through a DecodeContext
 * and returns the problems as text. The tests cover good values, refused ones both when reading
 * and when only checking, a value of the wrong kind and a missing required field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/decode_context.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"

namespace {

struct Timing {
  float cooldown = 7.0f;
  int count = 0;
};

class CheckedFields : public ::testing::Test {
 protected:
  CheckedFields() {
    // A check returns an empty string to accept a value, or else the message to report: 4 passes
    // the one on count, 3 does not.
    registry.Record<Timing>("Timing")
        .Required("cooldown", &Timing::cooldown, engine::checks::Positive<float>())
        .Field("count", &Timing::count,
               [](const int& value) { return value % 2 == 0 ? std::string() : "must be even"; });
  }

  // The problems found in `json`, reading into `target` (or only checking without one).
  std::vector<std::string> Decode(const char* json, Timing* target) {
    std::vector<engine::ContentError> errors;
    engine::DecodeContext ctx(registry, errors, "rows.json",
                              target != nullptr ? engine::DecodeContext::Mode::kRead
                                                : engine::DecodeContext::Mode::kCheck,
                              nullptr);
    // Field problems are collected in errors, not thrown. The dereferenced lookup relies on the
    // constructor having registered Timing.
    ctx.DecodeFields(*registry.FindByType(typeid(Timing)), engine::Json::parse(json), target);
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    return lines;
  }

  engine::TypeRegistry registry;
};

TEST_F(CheckedFields, AGoodValueIsRead) {
  Timing timing;
  EXPECT_TRUE(Decode(R"({"cooldown": 1.5, "count": 4})", &timing).empty());
  EXPECT_FLOAT_EQ(timing.cooldown, 1.5f);
  EXPECT_EQ(timing.count, 4);
}

TEST_F(CheckedFields, ABadValueIsReportedAtItsPathWhenCheckedAndWhenRead) {
  const std::vector<std::string> expected{
      "rows.json: cooldown: must be greater than 0, got 0",
      "rows.json: count: must be even",
  };
  EXPECT_EQ(Decode(R"({"cooldown": 0, "count": 3})", nullptr), expected);
  Timing timing;
  EXPECT_EQ(Decode(R"({"cooldown": 0, "count": 3})", &timing), expected);
  EXPECT_FLOAT_EQ(timing.cooldown, 7.0f) << "a refused value is not written";
  EXPECT_EQ(timing.count, 0);
  EXPECT_EQ(Decode(R"({"cooldown": -2.5})", nullptr),
            std::vector<std::string>{"rows.json: cooldown: must be greater than 0, got -2.5"});
}

TEST_F(CheckedFields, AValueOfTheWrongKindIsReportedOnceAndARequiredOneStillMustBeThere) {
  const std::vector<std::string> wrongKind = Decode(R"({"cooldown": "fast"})", nullptr);
  ASSERT_EQ(wrongKind.size(), 1u);
  // rfind with position 0 is a starts-with test, so the wording after the path is left open.
  EXPECT_EQ(wrongKind[0].rfind("rows.json: cooldown: ", 0), 0u) << wrongKind[0];
  EXPECT_EQ(Decode(R"({"count": 2})", nullptr),
            std::vector<std::string>{"rows.json: cooldown: required field of Timing is missing"});
}

}  // namespace
