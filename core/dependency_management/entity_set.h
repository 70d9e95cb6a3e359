#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/mvvm/listener.h"
#include "engine/objects/block_pool.h"
#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"

namespace core::dependency_management {

// The registered entities of one type (customers, seats, piles...), distinct, in the order
// they joined. Listeners get a fresh array of all members after every change.
//
// A walk (range-for) goes from the newest member to the oldest on one cursor that belongs
// to the set. Members removed during the walk (any of them, or all by Clear) are simply
// not visited any more, each remaining one is visited once, and members added during it
// are not visited. Walks of one set must not be nested: the inner one ends the outer one.
template <class T>
class EntitySet {
 public:
  using HandleType = engine::Handle<T>;
  using Members = std::vector<HandleType>;
  using UpdateListener = mvvm::Listener<const Members&>;

  EntitySet() = default;
  ~EntitySet() {
    if (alive_) *alive_ = false;
  }
  EntitySet(const EntitySet&) = delete;
  EntitySet& operator=(const EntitySet&) = delete;

  // Appends `item` unless it is a member already (or empty); listeners hear of it.
  void Add(HandleType item) {
    if (!item.Assigned() || data_.contains(item)) return;
    data_.insert(item);
    list_.push_back(std::move(item));
    ++version_;
    Notify();
  }

  // False when `item` is not a member; otherwise removes it, keeping the others' order.
  bool Remove(const HandleType& item) {
    if (data_.erase(item) == 0) return false;
    const auto it = std::find(list_.begin(), list_.end(), item);
    // A member below the cursor leaving shifts the current one down: follow it, so that
    // a walk neither visits it twice nor skips one.
    if (it - list_.begin() < cursor_) --cursor_;
    list_.erase(it);
    ++version_;
    Notify();
    return true;
  }

  // Empties the set; listeners hear of it even when it was empty already.
  void Clear() {
    data_.clear();
    list_.clear();
    ++version_;
    Notify();
  }

  bool Contains(const HandleType& item) const { return data_.contains(item); }
  int Count() const { return static_cast<int>(list_.size()); }
  bool IsReadOnly() const { return false; }
  // The members in the order they joined (for picks by index; a walk is newest first).
  const Members& List() const { return list_; }
  // Counts the changes of membership, so that whatever is made from the members can tell
  // cheaply whether it still holds.
  std::uint64_t Version() const { return version_; }

  // Registers `listener` (again at the end, if it was there) and calls it at once with the
  // current members. That first call is not guarded: its error reaches the caller; errors
  // of later calls are logged and the other listeners still run.
  void AddListener(UpdateListener listener) {
    UpdateListener copy = listener;
    if (!listeners_.Add(std::move(listener))) return;
    const Members snapshot = list_;
    copy(snapshot);
  }
  void RemoveListener(const UpdateListener& listener) { listeners_.Remove(listener); }
  // AddListener for a lambda; the subscription removes it (and may outlive the set).
  template <class F>
  [[nodiscard]] engine::Subscription Subscribe(F&& f) {
    UpdateListener listener = UpdateListener::Unique(std::forward<F>(f));
    UpdateListener copy = listener;
    engine::Subscription subscription = listeners_.Subscribe(std::move(listener));
    const Members snapshot = list_;
    copy(snapshot);
    return subscription;
  }
  std::size_t ListenerCount() const { return listeners_.Count(); }

  // The set's one enumeration.
  class Walk {
   public:
    HandleType operator*() const { return set_->Current(); }
    Walk& operator++() {
      done_ = !set_->MoveNext();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    friend class EntitySet;
    explicit Walk(EntitySet& set) : set_(&set) { done_ = !set_->MoveNext(); }
    EntitySet* set_;
    bool done_ = false;
  };

  Walk begin() {
    cursor_ = Count();
    return Walk(*this);
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  // Clear during a walk leaves the cursor past the list: it is pulled back inside
  // before it steps.
  bool MoveNext() {
    cursor_ = std::min(cursor_, Count());
    const bool more = cursor_ > 0;
    --cursor_;
    return more;
  }
  HandleType Current() const {
    if (cursor_ < 0 || cursor_ >= Count()) return HandleType();
    return list_[static_cast<std::size_t>(cursor_)];
  }

  void Notify() {
    if (listeners_.Empty()) return;
    // The snapshot borrows the room kept from the last change, so members joining and
    // leaving take nothing from the heap, and gives it back unless a listener destroyed
    // the set meanwhile.
    if (!alive_) alive_ = std::make_shared<bool>(true);
    const std::shared_ptr<bool> alive = alive_;
    Members snapshot = std::move(spare_);
    snapshot.assign(list_.begin(), list_.end());
    listeners_.Dispatch(snapshot);
    if (*alive) spare_ = std::move(snapshot);
  }

  // Room for one node of the membership set; the set's nodes come from a pool of their
  // own, so members joining and leaving take nothing from the heap.
  static constexpr std::size_t kNodeBlockSize = 48;
  static constexpr std::size_t kNodeBlocksWarm = 8;
  using Membership =
      std::unordered_set<HandleType, std::hash<HandleType>, std::equal_to<HandleType>,
                         engine::PoolAllocator<HandleType>>;

  Membership data_{0, std::hash<HandleType>(), std::equal_to<HandleType>(),
                   engine::PoolAllocator<HandleType>(
                       std::make_shared<engine::BlockPool>(kNodeBlockSize, kNodeBlocksWarm))};
  Members spare_;                // the room of the last change's snapshot
  std::shared_ptr<bool> alive_;  // made at the first change heard by a listener
  Members list_;
  engine::ListenerList<const Members&> listeners_{"EntitySet listener raised an exception:"};
  int cursor_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace core::dependency_management
