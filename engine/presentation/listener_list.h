#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/objects/subscription.h"

namespace engine {

// Ordered callbacks of a presentation record. A subscription may outlive the record: the
// listeners sit in shared state that the subscription only watches.
template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerList() : state_(std::make_shared<State>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  Subscription Add(Callback callback) {
    const std::uint64_t id = state_->nextId++;
    state_->entries.push_back(Entry{id, std::move(callback)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) {
        std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
      }
    });
  }

  // Calls every listener present when the call began; one removed meanwhile is skipped.
  void Invoke(Args... args) const {
    if (state_->entries.empty()) return;
    std::vector<std::uint64_t> ids;
    ids.reserve(state_->entries.size());
    for (const Entry& e : state_->entries) ids.push_back(e.id);
    const std::shared_ptr<State> keep = state_;
    for (const std::uint64_t id : ids) {
      Callback callback;
      for (const Entry& e : keep->entries) {
        if (e.id == id) {
          callback = e.callback;
          break;
        }
      }
      if (callback) callback(args...);
    }
  }

  std::size_t Count() const { return state_->entries.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Callback callback;
  };
  struct State {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
