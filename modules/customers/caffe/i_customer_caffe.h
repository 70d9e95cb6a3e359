#pragma once

#include "engine/objects/transform.h"

namespace modules::customers::caffe {

// What a cafe seat knows of the customer sitting at it (cafe and eatery customers).
class ICustomerCaffe {
 public:
  virtual ~ICustomerCaffe() = default;
  virtual engine::Transform& Tf() const = 0;

 protected:
  ICustomerCaffe() = default;
  ICustomerCaffe(const ICustomerCaffe&) = default;
  ICustomerCaffe& operator=(const ICustomerCaffe&) = default;
};

}  // namespace modules::customers::caffe
