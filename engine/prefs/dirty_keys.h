#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The keys changed since the last commit, each once and in order. Their texts keep their
// room from one commit to the next, so marking a key in a steady frame takes nothing
// from the heap.
class DirtyKeys {
 public:
  void Add(std::string_view key) {
    const auto end = keys_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto at = std::lower_bound(keys_.begin(), end, key, std::less<>());
    if (at != end && *at == key) return;
    const auto offset = at - keys_.begin();
    if (count_ == keys_.size()) keys_.emplace_back();
    keys_[count_].assign(key);
    ++count_;
    // Into place by swaps: the texts move, their buffers stay with them.
    std::rotate(keys_.begin() + offset, keys_.begin() + static_cast<std::ptrdiff_t>(count_) - 1,
                keys_.begin() + static_cast<std::ptrdiff_t>(count_));
  }
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }

  auto begin() const { return keys_.begin(); }
  auto end() const { return keys_.begin() + static_cast<std::ptrdiff_t>(count_); }

 private:
  std::vector<std::string> keys_;  // the first `count_` are marked
  std::size_t count_ = 0;
};

}  // namespace engine
