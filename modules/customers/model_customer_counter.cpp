#include "modules/customers/model_customer_counter.h"

#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/eatery/model_customer_eatery.h"

namespace modules::customers {

const core::mvvm::PropertyTable& ModelCustomerCounter::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Counter", &ModelCustomerCounter::Counter);
  return table;
}

int ModelCustomerCounter::LiveCustomers() {
  // Each hall kind adds its registry here as it is built: store, restaurant and food
  // conveyor customers count alongside these.
  return caffe::ModelCustomerCaffe::Set().Count() + eatery::ModelCustomerEatery::Set().Count();
}

void ModelCustomerCounter::OnUpdate() {
  Counter.SetValue(std::to_string(LiveCustomers()));
}

}  // namespace modules::customers
