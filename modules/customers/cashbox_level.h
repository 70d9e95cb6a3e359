#pragma once

namespace modules::customers {

// One row of a till's service-time table.
struct CashboxLevel {
  float cooldown = 0.0f;  // seconds one service takes at this cashier level
};

}  // namespace modules::customers
