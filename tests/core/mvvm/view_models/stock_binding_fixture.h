#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/math/color.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "tests/core/ez_tween/ez_fixture.h"

namespace core::mvvm::view_models {

// A view model with one property of every kind the stock bindings take.
class ModelPanel : public AViewModel {
 public:
  ObservableData<bool> Flag{false};
  ObservableData<float> Amount{0.0f};
  ObservableData<int> Count{0};
  ObservableData<std::string> Text{std::string()};
  ObservableData<engine::Color> Tint{engine::kColorWhite};
  ObservableData<engine::Handle<engine::GameObject>> Target{engine::Handle<engine::GameObject>()};
  ObservableCommand<> Fire;

  static const PropertyTable& Table() {
    static const PropertyTable table = PropertyTable(&AViewModel::Table())
                                           .Add("Flag", &ModelPanel::Flag)
                                           .Add("Amount", &ModelPanel::Amount)
                                           .Add("Count", &ModelPanel::Count)
                                           .Add("Text", &ModelPanel::Text)
                                           .Add("Tint", &ModelPanel::Tint)
                                           .Add("Target", &ModelPanel::Target)
                                           .Add("Fire", &ModelPanel::Fire);
    return table;
  }
  const PropertyTable& Properties() const override { return Table(); }
};

// A world with its tween runner, a view model on "panel" and an object "item" below it
// that the bindings go on.
class StockBindingFixture : public ez_tween::EZFixture {
 protected:
  StockBindingFixture()
      : root(world.CreateObject("panel")),
        vm(root.AddComponent<ModelPanel>()),
        item(world.CreateObject("item", &root)) {}

  // Adds a binding of `property` to `on` (the item by default), configured first; its
  // creation step runs inside the call.
  template <class B>
  B& Bind(std::string property, const std::function<void(B&)>& configure = {},
          engine::GameObject* on = nullptr) {
    auto binding = std::make_unique<B>();
    binding->property = std::move(property);
    if (configure) configure(*binding);
    B& ref = *binding;
    (on != nullptr ? *on : item).AttachComponent(std::move(binding));
    return ref;
  }

  engine::GameObject& root;
  ModelPanel& vm;
  engine::GameObject& item;
};

}  // namespace core::mvvm::view_models
