#pragma once

#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"

namespace modules::stacking {

class ModelStackable;
class ModelStackableMerger;

// One place of a merger where an item lies, on a child object of the merger. While
// enabled it is one of its merger's cells. It holds at most one item, and an item it lets
// go of is no longer moved by it.
class MergerCell : public core::mvvm::KelBehaviour {
 public:
  static constexpr float kFlightSeconds = 0.3f;

  ModelStackable* Content() const { return content_.Get(); }
  bool IsFree() const { return Content() == nullptr; }
  // The merger among this object's parents (or on it).
  ModelStackableMerger* Merger() { return ResolveParent<ModelStackableMerger>(); }

  // Takes an item that has left its previous holder and flies it onto the cell. A cell
  // that holds an item already refuses (false) and the item stays with the caller.
  bool Push(ModelStackable& stackable);
  // Lets go of the item (it stays where it is) and tells the merger the cell is free.
  ModelStackable* Pop();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopFlight();

  engine::Handle<ModelStackable> content_;
  core::ez_tween::EZQueuePtr ez_;
};

}  // namespace modules::stacking
