#pragma once

namespace modules::looting {

class LooterComponent;

// A pile of money a looter sweeps by standing in it. The piles build on the looter, so they
// join the looter's set of piles (LooterComponent::Batches) while enabled.
class ILootPile {
 public:
  virtual ~ILootPile() = default;
  virtual void Tick(LooterComponent& looter) = 0;
};

}  // namespace modules::looting
