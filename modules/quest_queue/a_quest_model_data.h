#pragma once

#include <string>

#include <fmt/format.h>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/type_short_name.h"
#include "engine/log/log.h"
#include "modules/quest_queue/a_quest.h"

namespace modules::quest_queue {

// A quest that watches a value another view model publishes under `property`. The value
// is looked up once; a quest without one says so once and has nothing to read.
template <class TData>
class AQuestModelData : public AQuest {
 public:
  // Configuration.
  engine::Handle<core::mvvm::AViewModel> viewModel;
  std::string property;

  // The watched value, or nothing when the view model or the property is missing.
  core::mvvm::ObservableData<TData>* Data() {
    // The value lives in its view model: gone with it.
    if (lookedUp_) return viewModel.Alive() ? data_ : nullptr;
    lookedUp_ = true;
    core::mvvm::AViewModel* model = viewModel.Get();
    if (model == nullptr) {
      engine::Log::Warning(fmt::format("{}: no view model to watch", TypeName()), Owner().Name());
      return nullptr;
    }
    // A name the view model lacks is warned about by the lookup itself.
    data_ = model->GetData<TData>(property);
    if (data_ == nullptr && model->Properties().Find(property) != nullptr) {
      engine::Log::Warning(
          fmt::format("{}: \"{}\" on {} is not an ObservableData<{}>", TypeName(), property,
                      model->ClassName(), core::mvvm::TypeShortName<TData>()),
          Owner().Name());
    }
    return data_;
  }

 private:
  bool lookedUp_ = false;
  core::mvvm::ObservableData<TData>* data_ = nullptr;
};

}  // namespace modules::quest_queue
