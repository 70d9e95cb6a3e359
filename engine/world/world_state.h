#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/random.h"

namespace engine {

class World;
class WorldState;

// The current world's state (see World::Current; raises when no world is current), and a
// given world's. Light to include where World itself is not needed.
WorldState& CurrentState();
WorldState& StateOf(World& world);

// The state of one game that is not in its objects: its random generators, and one
// instance of every type the layers above keep per game (the locator's slots and sets,
// template pools, ...). The engine does not know those types; it only owns them.
//
// An instance is made the first time its type is asked for and lives until the state is
// cleared (when its world ends): the newest goes first, so state made on top of other
// state is gone before what it was made on.
class WorldState {
 public:
  WorldState() = default;
  ~WorldState() { Clear(); }
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // This state's T, default-constructed on first use. Costs an index into a vector.
  template <class T>
  T& Get() {
    const std::size_t slot = SlotOf<T>();
    if (slot < slots_.size() && slots_[slot] != nullptr) return *static_cast<T*>(slots_[slot]);
    return Make<T>(slot);
  }

  // Destroys every instance, newest first. One asked for by a destructor meanwhile is
  // made and destroyed in turn.
  void Clear();
  std::size_t Count() const { return made_.size(); }

  // Gameplay rolls, and picks from collections.
  Random& GlobalRandom() { return global_; }
  Random& PickRandom() { return pick_; }
  // Both from one seed, as a run of the game starts.
  void SeedRandoms(std::uint64_t seed);

 private:
  struct Entry {
    std::size_t slot;
    void* object;
    void (*destroy)(void*);
  };

  // Every type gets a small number of its own once per process: no hashing on lookup.
  static std::size_t NextSlot();
  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  template <class T>
  T& Make(std::size_t slot) {
    auto owned = std::make_unique<T>();
    T& made = *owned;
    if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
    slots_[slot] = &made;
    made_.push_back(Entry{slot, owned.release(), [](void* p) { delete static_cast<T*>(p); }});
    return made;
  }

  std::vector<void*> slots_;  // by type slot; null until made
  std::vector<Entry> made_;   // in the order they were made
  Random global_{1};
  Random pick_{2};
};

}  // namespace engine
