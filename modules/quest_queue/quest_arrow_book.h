#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/world/world.h"

namespace modules::quest_queue {

// Which target has which arrow, the arrows taken from and given back to the pool of their
// template. A target that is gone, or going at the end of this frame, has no arrow.
template <class TArrow>
class QuestArrowBook {
 public:
  using Target = engine::Handle<engine::GameObject>;

  static bool Gone(const Target& target) {
    const engine::GameObject* object = target.Get();
    return object == nullptr || object->Destroying();
  }

  // The new arrow, or nothing when the target has one, is gone or none could be made.
  TArrow* Add(engine::World& world, const engine::Handle<engine::Template>& prefab,
              const Target& target) {
    if (Gone(target) || Find(target) != entries_.end()) return nullptr;
    TArrow* arrow = Pool(world, prefab).Spawn(world);
    if (arrow == nullptr) return nullptr;
    arrow->OwnerTf().SetLocalScale(engine::kVec3One);
    entries_.emplace_back(target, engine::Handle<TArrow>(arrow));
    return arrow;
  }

  void Remove(engine::World& world, const engine::Handle<engine::Template>& prefab,
              const Target& target) {
    const auto it = Find(target);
    if (it == entries_.end()) return;
    Return(world, prefab, it->second);
    entries_.erase(it);
  }

  // Calls `update(target, arrow)` for every live pair; pairs whose target or arrow is gone
  // are dropped first, the arrow back in its pool.
  template <class F>
  void Update(engine::World& world, const engine::Handle<engine::Template>& prefab, F&& update) {
    std::erase_if(entries_, [&](const auto& entry) {
      if (!Gone(entry.first) && entry.second.Alive()) return false;
      Return(world, prefab, entry.second);
      return true;
    });
    for (const auto& [target, arrow] : entries_) update(*target.Get(), *arrow.Get());
  }

  TArrow* ArrowOf(const Target& target) const {
    const auto it = Find(target);
    return it != entries_.end() ? it->second.Get() : nullptr;
  }
  std::size_t Count() const { return entries_.size(); }

 private:
  using Entry = std::pair<Target, engine::Handle<TArrow>>;

  static core::pooling::PrefabPool<TArrow>& Pool(engine::World& world,
                                                 const engine::Handle<engine::Template>& prefab) {
    return core::pooling::PrefabPool<TArrow>::Instance(world, prefab);
  }
  static void Return(engine::World& world, const engine::Handle<engine::Template>& prefab,
                     const engine::Handle<TArrow>& arrow) {
    if (arrow.Alive()) Pool(world, prefab).Remove(arrow);
  }
  auto Find(const Target& target) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& entry) { return entry.first == target; });
  }
  auto Find(const Target& target) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& entry) { return entry.first == target; });
  }

  std::vector<Entry> entries_;
};

}  // namespace modules::quest_queue
