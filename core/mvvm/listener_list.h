#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/mvvm/listener.h"
#include "engine/objects/subscription.h"

namespace core::mvvm {

namespace detail {
// Logs "<head>\n<what the error says>" at error level.
void LogListenerError(std::string_view head, std::exception_ptr error);
}  // namespace detail

// The ordered registrations of an observable. Adding or removing builds a new list; a
// pass keeps the list it started with, so listeners may add and remove listeners (or set
// the value again) while being called. A listener removed during a pass is not called by
// the rest of that pass: its owner may already be gone.
template <class... Args>
class ListenerList {
 public:
  using ListenerType = Listener<Args...>;

  ListenerList() : state_(std::make_shared<State>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  // Passes still running (a listener destroyed the observable) call nobody after this.
  ~ListenerList() {
    for (const auto& entry : *state_->entries) entry->removed = true;
  }

  // Appends `listener`, first dropping an earlier registration of the same listener.
  // Returns false for the null listener.
  bool Add(ListenerType listener) { return state_->Add(std::move(listener)); }
  void Remove(const ListenerKey& key) { state_->Remove(key); }

  // Adds `listener` and returns what removes it again. The subscription may outlive the
  // observable; it then does nothing.
  engine::Subscription Subscribe(ListenerType listener) {
    ListenerKey key = listener.Key();
    if (!state_->Add(std::move(listener))) return engine::Subscription();
    return engine::Subscription([weak = std::weak_ptr<State>(state_), key = std::move(key)] {
      if (auto state = weak.lock()) state->Remove(key);
    });
  }

  bool Empty() const { return state_->entries->empty(); }
  std::size_t Count() const { return state_->entries->size(); }
  bool Contains(const ListenerKey& key) const { return state_->IndexOf(key) >= 0; }

  // Calls every listener registered now, in order. The first error ends the pass and is
  // logged under `errorHead`; it does not reach the caller.
  template <class... Values>
  void Dispatch(std::string_view errorHead, const Values&... values) const {
    const EntriesPtr entries = state_->entries;  // keeps this pass's list alive
    for (const auto& entry : *entries) {
      if (entry->removed) continue;
      try {
        entry->listener(values...);
      } catch (...) {
        detail::LogListenerError(errorHead, std::current_exception());
        return;
      }
    }
  }

 private:
  struct Entry {
    explicit Entry(ListenerType l) : listener(std::move(l)) {}
    ListenerType listener;
    bool removed = false;
  };
  using EntriesPtr = std::shared_ptr<const std::vector<std::shared_ptr<Entry>>>;

  struct State {
    EntriesPtr entries = std::make_shared<const std::vector<std::shared_ptr<Entry>>>();

    int IndexOf(const ListenerKey& key) const {
      for (std::size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i]->listener.Key() == key) return static_cast<int>(i);
      }
      return -1;
    }
    bool Add(ListenerType listener) {
      if (!listener) return false;
      auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
      next->reserve(entries->size() + 1);
      for (const auto& entry : *entries) {
        if (entry->listener.Key() == listener.Key()) {
          entry->removed = true;
        } else {
          next->push_back(entry);
        }
      }
      next->push_back(std::make_shared<Entry>(std::move(listener)));
      entries = std::move(next);
      return true;
    }
    void Remove(const ListenerKey& key) {
      const int index = IndexOf(key);
      if (index < 0) return;
      auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>(*entries);
      (*next)[static_cast<std::size_t>(index)]->removed = true;
      next->erase(next->begin() + index);
      entries = std::move(next);
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace core::mvvm
