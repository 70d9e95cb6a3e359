#pragma once

#include "modules/quest_queue/a_quest_model_data.h"

namespace modules::quest_queue {

// Done when the watched bool is true (false with `invert`). Without a value to watch it
// never completes.
class QuestModelBool : public AQuestModelData<bool> {
 public:
  bool invert = false;

  bool Done() override {
    const core::mvvm::ObservableData<bool>* data = Data();
    return data != nullptr && data->Value() != invert;
  }
};

}  // namespace modules::quest_queue
