#pragma once

namespace modules::boosters {

// What a booster's state tracker tells its listeners: whether the booster runs and how
// many times it was launched.
struct BoosterStateTrackerPayload {
  bool Status = false;
  int TotalAmount = 0;

  BoosterStateTrackerPayload() = default;
  BoosterStateTrackerPayload(bool status, int totalAmount)
      : Status(status), TotalAmount(totalAmount) {}

  bool operator==(const BoosterStateTrackerPayload&) const = default;
};

}  // namespace modules::boosters
