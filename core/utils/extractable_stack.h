#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <utility>

namespace core::utils {

// A stack that also lets an item leave from anywhere (a listener that goes away while
// others sit above it). The end of the list is the top.
template <class T>
class ExtractableStack {
 public:
  void Push(T item) { items_.push_back(std::move(item)); }

  // Removes the occurrence nearest the bottom. False when the item is not there.
  bool Remove(const T& item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }

  // The top item, or the type's default when empty.
  T Peek() const { return items_.empty() ? T{} : items_.back(); }
  T Top() const { return Peek(); }

  // Removes and returns the top item, or the type's default when empty.
  T Pop() {
    if (items_.empty()) return T{};
    T top = std::move(items_.back());
    items_.pop_back();
    return top;
  }

  bool Empty() const { return items_.empty(); }
  std::size_t Count() const { return items_.size(); }

 private:
  std::list<T> items_;
};

}  // namespace core::utils
