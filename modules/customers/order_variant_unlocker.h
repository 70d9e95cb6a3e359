#pragma once

#include <unordered_set>

#include "core/mvvm/a_binding.h"
#include "engine/objects/tracked.h"

namespace modules::customers {

class GoodsDefinition;

// Unlocks a kind of goods for ordering once the bound level is above 0. What is unlocked
// stays unlocked for the whole game (its world), across venues.
class OrderVariantUnlocker : public core::mvvm::ABindingData<int> {
 public:
  // Configuration.
  engine::Handle<GoodsDefinition> definition;

  static bool Unlocked(GoodsDefinition& goods);

 protected:
  void OnValue(const int& value) override;

 private:
  static std::unordered_set<engine::Handle<GoodsDefinition>>& unlocked();
};

}  // namespace modules::customers
