#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/objects/listener.h"
#include "engine/objects/subscription.h"

namespace engine {

// Ordered listeners that may change while they are being called.
//
// Adding a listener that is registered already moves it to the end. A pass (Dispatch)
// calls the listeners registered when it began, in order: one added meanwhile waits for
// the next pass, one removed meanwhile is not called any more (its owner may be gone).
// Listeners may dispatch again (a nested pass), and may destroy the list itself: the pass
// then calls nobody else. A listener that throws is logged under the owner's head and the
// others still run. Subscriptions may outlive the list; they then do nothing.
template <class... Args>
class ListenerList {
 public:
  using ListenerType = Listener<Args...>;

  // `errorHead` heads the log line of a listener error: a literal, kept as a pointer.
  explicit ListenerList(const char* errorHead) : errorHead_(errorHead) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() {
    if (state_ != nullptr) state_->Close();
  }

  // Appends `listener`, first dropping an earlier registration of the same listener.
  // Returns false for the null listener.
  bool Add(ListenerType listener) {
    if (!listener) return false;
    State().Add(std::move(listener));
    return true;
  }
  void Remove(const ListenerType& listener) {
    if (state_ != nullptr) state_->Remove(listener);
  }

  // Adds `listener` and returns what removes it again (nothing for the null listener).
  [[nodiscard]] Subscription Subscribe(ListenerType listener) {
    if (!Add(listener)) return Subscription();
    return Subscription([weak = std::weak_ptr<Shared>(state_), listener = std::move(listener)] {
      if (auto state = weak.lock()) state->Remove(listener);
    });
  }
  // A lambda gets an identity of its own.
  template <class F>
  requires(!std::is_convertible_v<F, ListenerType> && std::invocable<std::decay_t<F>&, Args...>)
      [[nodiscard]] Subscription Subscribe(F&& f) {
    return Subscribe(ListenerType::Unique(std::forward<F>(f)));
  }

  bool Empty() const { return Count() == 0; }
  std::size_t Count() const { return state_ != nullptr ? state_->live : 0; }
  bool Contains(const ListenerType& listener) const {
    return state_ != nullptr && state_->Find(listener) != state_->slots.end();
  }

  // One pass over the listeners registered now (see the class comment).
  void Dispatch(Args... args) const {
    if (Empty()) return;
    const std::shared_ptr<Shared> keep = state_;  // a listener may destroy the list
    Shared& state = *keep;
    const Pass pass(state);
    const std::size_t count = state.slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (state.slots[i].removed) continue;
      // A copy: the call may add listeners and so move the slots.
      const ListenerType listener = state.slots[i].listener;
      try {
        listener(args...);
      } catch (...) {
        Log::Raised(errorHead_, std::current_exception());
      }
    }
  }

 private:
  struct Slot {
    ListenerType listener;
    bool removed = false;
  };
  // Slots stay in place while a pass runs (removed ones are only marked); the outermost
  // pass sweeps them out when it ends.
  struct Shared {
    std::vector<Slot> slots;
    std::size_t live = 0;
    int passes = 0;
    bool swept = true;

    auto Find(const ListenerType& listener) {
      return std::find_if(slots.begin(), slots.end(), [&](const Slot& slot) {
        return !slot.removed && slot.listener.SameAs(listener);
      });
    }
    void Add(ListenerType listener) {
      Remove(listener);
      slots.push_back(Slot{std::move(listener)});
      ++live;
    }
    void Remove(const ListenerType& listener) {
      const auto it = Find(listener);
      if (it == slots.end()) return;
      --live;
      if (passes > 0) {
        it->removed = true;
        swept = false;
      } else {
        slots.erase(it);
      }
    }
    void Close() {
      for (Slot& slot : slots) slot.removed = true;
      live = 0;
      swept = false;
    }
    void Sweep() {
      std::erase_if(slots, [](const Slot& slot) { return slot.removed; });
      swept = true;
    }
  };
  class Pass {
   public:
    explicit Pass(Shared& state) : state_(state) { ++state_.passes; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass() {
      if (--state_.passes == 0 && !state_.swept) state_.Sweep();
    }

   private:
    Shared& state_;
  };

  Shared& State() {
    if (state_ == nullptr) state_ = std::make_shared<Shared>();
    return *state_;
  }

  const char* errorHead_;
  std::shared_ptr<Shared> state_;  // made at the first registration
};

}  // namespace engine
