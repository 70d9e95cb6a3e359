/*
 * Gives render binding tests a small live world: a view model on a parent object and a child that
 * carries the bindings. Bind() configures a binding before attaching it, and the test then drives
 * it by setting properties on vm. The names passed to Bind() are those listed in the view model's
 * property table. Captured log lines let a test count failures raised inside listeners.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/view_models/mesh/render_type_names.h"
#include "core/pooling/prefab_pool.h"
#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/objects/game_object.h"
#include "engine/presentation/material.h"
#include "engine/presentation/mesh.h"
#include "engine/presentation/particle_system.h"
#include "engine/presentation/sprite.h"
#include "engine/world/world.h"

namespace core::mvvm::view_models {

// A view model with one property of every kind the render bindings take.
class ModelRenderLook : public AViewModel {
 public:
  ObservableData<float> Progress{0.0f};
  ObservableData<int> Level{0};
  ObservableData<bool> Flag{false};
  ObservableData<engine::Color> Tint{engine::kColorWhite};
  ObservableData<engine::Sprite> Icon;
  ObservableData<engine::Handle<engine::Mesh>> Shape;
  ObservableData<engine::Handle<engine::Material>> Skin;
  ObservableCommand<> Poke;
  ObservableCommand<int> Pick;

  // Built once, on first use, and chained to the base table so that inherited names stay
  // available. A new property needs an entry here besides its declaration.
  static const PropertyTable& Table() {
    static const PropertyTable table = PropertyTable(&AViewModel::Table())
                                           .Add("Progress", &ModelRenderLook::Progress)
                                           .Add("Level", &ModelRenderLook::Level)
                                           .Add("Flag", &ModelRenderLook::Flag)
                                           .Add("Tint", &ModelRenderLook::Tint)
                                           .Add("Icon", &ModelRenderLook::Icon)
                                           .Add("Shape", &ModelRenderLook::Shape)
                                           .Add("Skin", &ModelRenderLook::Skin)
                                           .Add("Poke", &ModelRenderLook::Poke)
                                           .Add("Pick", &ModelRenderLook::Pick);
    return table;
  }
  const PropertyTable& Properties() const override { return Table(); }
};

// The view model on "Model", bindings on its child "View"; frames by hand.
class RenderBindingFixture : public ::testing::Test {
 protected:
  RenderBindingFixture()
      : root(world.CreateObject("Model")),
        vm(root.AddComponent<ModelRenderLook>()),
        view(world.CreateObject("View", &root)) {}

  // Configuration comes first because attaching already applies the property's current value. The
  // view takes ownership; the returned reference serves for later changes while the component
  // exists.
  template <class B>
  B& Bind(std::string property, const std::function<void(B&)>& configure = {}) {
    auto binding = std::make_unique<B>();
    binding->property = std::move(property);
    if (configure) configure(*binding);
    B& ref = *binding;
    view.AttachComponent(std::move(binding));
    return ref;
  }
  int ListenerErrors() const {
    // Matches only the fixed start of the message, so the exception's own text does not matter.
    return log.CountStartingWith(engine::LogLevel::kError,
                                 "ObservableData listener raised an exception:");
  }

  // The order matters: the log exists before the world and outlives it, and the world must exist
  // before the three references to what it holds are bound.
  engine::LogCapture log;
  engine::World world;
  engine::GameObject& root;
  ModelRenderLook& vm;
  engine::GameObject& view;
};

}  // namespace core::mvvm::view_models
