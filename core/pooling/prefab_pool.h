#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/objects/type_name.h"
#include "engine/world/world.h"
#include "engine/world/world_state.h"

namespace core::pooling {

// Recycles the instances of one template whose root carries a T: a returned instance is
// only deactivated, and the one returned last is the first handed out again. One pool
// per template and T in each world, ending with it; the instances live under a holder
// object of the scene, so a scene change takes them away and the pool starts afresh.
//
// An instance that has been destroyed, in the pool or while out, is never handed out: it
// is dropped when the pool meets it.
template <class T>
class PrefabPool {
 public:
  // The pool of `prototype` in the current world, made on first request.
  static PrefabPool& Instance(const engine::Handle<engine::Template>& prototype) {
    return Instance(engine::CurrentState(), prototype);
  }
  static PrefabPool& Instance(engine::World& world,
                              const engine::Handle<engine::Template>& prototype) {
    return Instance(world.State(), prototype);
  }

  // An instance ready for use: the most recently returned one, activated, as it was left
  // (parent, pose and state), or a new one under the holder. Nothing when the template
  // is gone or does not make a T.
  T* Spawn(engine::World& world) {
    if (!prototype_) {
      engine::Log::Error(fmt::format("{}: its template has been destroyed", Name()));
      return nullptr;
    }
    CheckHolder(world);
    while (!pool_.empty()) {
      const engine::Handle<T> handle = pool_.back();
      pool_.pop_back();
      T* item = handle.Get();
      if (item == nullptr || item->Owner().Destroying() || &item->GetWorld() != &world) continue;
      item->Owner().SetActive(true);
      return item;
    }
    engine::GameObject& made = world.Instantiate(*prototype_, holder_.Get());
    T* item = made.GetComponent<T>();
    if (item == nullptr) {
      engine::Log::Error(fmt::format("{}: template '{}' has no {} on its root", Name(),
                                     templateName_, engine::ShortTypeName<T>()));
      world.Destroy(made);
    }
    return item;
  }

  // Takes an instance back: it is deactivated where it is and waits for the next Spawn.
  // A destroyed instance, or one already waiting, is not taken.
  void Remove(const engine::Handle<T>& item) {
    T* target = item.Get();
    if (target == nullptr || target->Owner().Destroying()) return;
    CheckHolder(target->GetWorld());
    bool waiting = false;
    std::erase_if(pool_, [&](const engine::Handle<T>& h) {
      if (h == item) waiting = true;
      return !h.Alive();
    });
    if (waiting) {
      engine::Log::Warning(
          fmt::format("{}: '{}' was returned twice", Name(), target->Owner().Path()));
      return;
    }
    target->Owner().SetActive(false);
    pool_.push_back(item);
  }

  const engine::Handle<engine::Template>& Prototype() const { return prototype_; }
  // The parent of the instances this pool made, while it exists.
  engine::GameObject* Holder() const { return holder_.Get(); }
  // Instances waiting for reuse (destroyed ones not yet met included).
  std::size_t ReadyCount() const { return pool_.size(); }

 private:
  explicit PrefabPool(engine::Handle<engine::Template> prototype)
      : prototype_(std::move(prototype)),
        templateName_(prototype_ ? prototype_->Name() : std::string()) {}

  std::string Name() const { return "PrefabPool<" + templateName_ + ">"; }

  // A holder that is gone (or of another world) took the waiting instances with it.
  void CheckHolder(engine::World& world) {
    const engine::GameObject* holder = holder_.Get();
    if (holder != nullptr && !holder->Destroying() && &holder->GetWorld() == &world) return;
    holder_ = engine::Handle<engine::GameObject>(&world.CreateObject(Name()));
    pool_.clear();
  }

  // This T's pools of one world, by template.
  struct Pools {
    std::unordered_map<engine::Handle<engine::Template>, std::unique_ptr<PrefabPool>> byTemplate;
  };

  static PrefabPool& Instance(engine::WorldState& state,
                              const engine::Handle<engine::Template>& prototype) {
    auto& pools = state.Get<Pools>().byTemplate;
    if (auto it = pools.find(prototype); it != pools.end()) return *it->second;
    // Pools of templates that are gone can never be asked for again.
    std::erase_if(pools, [](const auto& entry) { return !entry.first.Alive(); });
    auto [it, added] =
        pools.emplace(prototype, std::unique_ptr<PrefabPool>(new PrefabPool(prototype)));
    return *it->second;
  }

  engine::Handle<engine::Template> prototype_;
  std::string templateName_;
  std::vector<engine::Handle<T>> pool_;
  engine::Handle<engine::GameObject> holder_;
};

}  // namespace core::pooling
