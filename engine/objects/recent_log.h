#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// The most recent of a long series of records (calls made, sounds played), for tests,
// presenters and the debug overlay: a ring whose slots are used again with what they hold
// (a text keeps its buffer), so a steady stream of records takes nothing from the heap.
// The total is always counted.
template <class T>
class RecentLog {
 public:
  // The kept calls, oldest first.
  class Range {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = T;
      using difference_type = std::ptrdiff_t;
      using pointer = const T*;
      using reference = const T&;

      Iterator() = default;
      Iterator(const RecentLog* log, std::size_t index) : log_(log), index_(index) {}
      reference operator*() const { return (*log_)[index_]; }
      pointer operator->() const { return &(*log_)[index_]; }
      Iterator& operator++() {
        ++index_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++index_;
        return before;
      }
      bool operator==(const Iterator& other) const = default;

     private:
      const RecentLog* log_ = nullptr;
      std::size_t index_ = 0;
    };

    explicit Range(const RecentLog& log) : log_(&log) {}
    Iterator begin() const { return Iterator(log_, 0); }
    Iterator end() const { return Iterator(log_, log_->Size()); }
    std::size_t size() const { return log_->Size(); }
    bool empty() const { return log_->Empty(); }
    const T& operator[](std::size_t index) const { return (*log_)[index]; }
    const T& back() const { return log_->Last(); }

   private:
    const RecentLog* log_;
  };

  explicit RecentLog(std::size_t capacity = 1024) : capacity_(capacity == 0 ? 1 : capacity) {}

  void Add(T call) { Next() = std::move(call); }
  // The slot of a new call, to be filled in place: the oldest one once the log is full.
  T& Next() {
    ++total_;
    if (slots_.size() < capacity_ && size_ == slots_.size()) {
      ++size_;
      return slots_.emplace_back();
    }
    const std::size_t index = (start_ + size_) % slots_.size();
    if (size_ < slots_.size()) {
      ++size_;
    } else {
      start_ = (start_ + 1) % slots_.size();
    }
    return slots_[index];
  }
  // Makes every slot at once and lets `prepare` set each up (say, room for its text), so
  // that filling the log takes nothing from the heap.
  template <class F>
  void Prepare(F prepare) {
    slots_.resize(capacity_);
    for (T& slot : slots_) prepare(slot);
  }
  void Clear() {
    start_ = 0;
    size_ = 0;
  }

  Range Recent() const { return Range(*this); }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const T& operator[](std::size_t index) const { return slots_[(start_ + index) % slots_.size()]; }
  const T& Last() const { return (*this)[size_ - 1]; }
  std::size_t Total() const { return total_; }

 private:
  std::size_t capacity_;
  std::vector<T> slots_;
  std::size_t start_ = 0;  // the oldest kept call
  std::size_t size_ = 0;
  std::size_t total_ = 0;
};

}  // namespace engine
