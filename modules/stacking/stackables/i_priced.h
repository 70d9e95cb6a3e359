#pragma once

namespace modules::stacking {

// An item with a price of its own, which a customer adds to what it pays (the conveyor's
// baked products). Customers price items through this, whatever module made them.
class IPriced {
 public:
  virtual ~IPriced() = default;
  virtual int Cost() const = 0;
};

}  // namespace modules::stacking
