#pragma once

#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

namespace modules::camera {

// The last answer of a pure computation, kept with its inputs compared bit for bit: the
// same inputs give the very same answer, so a repeat costs nothing and changes nothing.
// `Key` is a plain struct of floats (no padding): a changed zero's sign only costs a
// recomputation.
template <class Key, class Value>
class ExactMemo {
  static_assert(std::is_trivially_copyable_v<Key> && std::is_standard_layout_v<Key>,
                "the key is compared as bytes");

 public:
  const Value* Find(const Key& key) const {
    return value_ && std::memcmp(&key_, &key, sizeof(Key)) == 0 ? &*value_ : nullptr;
  }
  const Value& Keep(const Key& key, Value value) {
    key_ = key;
    value_ = std::move(value);
    return *value_;
  }
  void Forget() { value_.reset(); }

 private:
  Key key_{};
  std::optional<Value> value_;
};

}  // namespace modules::camera
