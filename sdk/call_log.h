#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace sdk {

// What a stand-in was asked to do, for tests and the debug overlay. Long headless runs
// make many calls, so only the most recent ones are kept; the total is always counted.
template <class T>
class CallLog {
 public:
  explicit CallLog(std::size_t capacity = 1024) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Add(T call) {
    if (recent_.size() == capacity_) recent_.pop_front();
    recent_.push_back(std::move(call));
    ++total_;
  }
  void Clear() { recent_.clear(); }

  // Oldest first.
  const std::deque<T>& Recent() const { return recent_; }
  std::size_t Size() const { return recent_.size(); }
  bool Empty() const { return recent_.empty(); }
  const T& operator[](std::size_t index) const { return recent_[index]; }
  const T& Last() const { return recent_.back(); }
  std::size_t Total() const { return total_; }

 private:
  std::size_t capacity_;
  std::deque<T> recent_;
  std::size_t total_ = 0;
};

}  // namespace sdk
