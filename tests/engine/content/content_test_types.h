/*
 * Gives the content tests a handful of components, an asset and a plain record, with the field
 * tables that let a registry decode them from JSON. RegisterTypes binds the members that content
 * may set to their JSON names, and Registered wraps a registry that is filled on construction. Two
 * members stay unbound and record what the engine's hooks saw, so a test can tell when they ran
 * relative to decoding.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/type_registry.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/prefs/prefs.h"

// Small component and asset types that the content fixtures are written against.
namespace content_test {

enum class Speed { kSlow, kFast };

struct Row {
  int level = 0;
  float cooldown = 0.0f;
};

class ItemDef : public engine::Asset {
 public:
  int price = 0;
  std::string title;
  engine::Handle<ItemDef> upgrade;
  engine::Handle<engine::Template> spawn;
  // Not registered as a field, so content cannot set it; OnLoaded alone counts it up, which shows
  // a hook that was skipped or repeated.
  int loadedCalls = 0;

  // Leaves a trace in the prefs: an asset with guid "sword" and price 30 stores 30 under
  // price_sword.
  void OnLoaded(engine::AssetContext& context) override {
    ++loadedCalls;
    context.prefs.SetInt("price_" + Guid(), price);
  }
};

class Mover : public engine::Component {
 public:
  float speed = 1.0f;
};

class Spinner : public Mover {
 public:
  Speed mode = Speed::kSlow;
  engine::Vec3 axis{0.0f};
  engine::Quat tilt = engine::QuatIdentity();
  engine::Color tint;
  std::vector<Row> rows;
  std::optional<int> limit;
  engine::Handle<engine::GameObject> target;
  engine::Handle<Spinner> partner;
  engine::Handle<Mover> mover;
  engine::Handle<ItemDef> item;
  engine::Handle<engine::Template> spawn;
  // Stays at -1 until OnCreate copies speed into it, so a test can tell whether content set speed
  // before or after creation.
  float speedAtCreate = -1.0f;

 protected:
  void OnCreate() override { speedAtCreate = speed; }
};

class Counter : public engine::Component {
 public:
  engine::Handle<Spinner> spinner;
};

inline void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Enum<Speed>("Speed").Value("Slow", Speed::kSlow).Value("Fast", Speed::kFast);
  registry.Record<Row>("Row").Required("level", &Row::level).Field("cooldown", &Row::cooldown);
  registry.Asset<ItemDef>("ItemDef")
      .Field("price", &ItemDef::price)
      .Field("title", &ItemDef::title)
      .Field("upgrade", &ItemDef::upgrade)
      .Field("spawn", &ItemDef::spawn);
  // Registered after a class that names it as its base, on purpose.
  registry.Component<Spinner>("Spinner")
      .Base<Mover>()
      .Field("mode", &Spinner::mode)
      .Field("axis", &Spinner::axis)
      .Field("tilt", &Spinner::tilt)
      .Field("tint", &Spinner::tint)
      .Field("rows", &Spinner::rows)
      .Field("limit", &Spinner::limit)
      .Field("target", &Spinner::target)
      .Field("partner", &Spinner::partner)
      .Field("mover", &Spinner::mover)
      .Field("item", &Spinner::item)
      .Field("spawn", &Spinner::spawn);
  // Spinner's own table leaves speed out; content sets it there through Base<Mover> and this
  // entry.
  registry.Component<Mover>("Mover").Field("speed", &Mover::speed);
  registry.Component<Counter>("Counter").Field("spinner", &Counter::spinner);
}

}  // namespace content_test

namespace content_test {

// A registry with the types above, ready before anything that loads content.
struct Registered {
  Registered() { RegisterTypes(registry); }
  engine::TypeRegistry registry;
};

}  // namespace content_test
