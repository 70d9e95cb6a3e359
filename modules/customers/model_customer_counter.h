#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"

namespace modules::customers {

// The number of customers about, for the user interface. Cars of the drive-through and
// couriers are not customers of the hall and are never counted.
class ModelCustomerCounter : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<std::string> Counter;

  // Live customers of every hall kind there is.
  static int LiveCustomers();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override;
};

}  // namespace modules::customers
