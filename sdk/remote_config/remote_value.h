#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// One remote configuration value: its default until the configuration is fetched, then
// the fetched value. Readers keep a reference; the value object lives as long as the
// configuration that made it.
template <class T>
class RemoteValue {
 public:
  RemoteValue(std::string key, T def) : key_(std::move(key)), value_(def), default_(def) {}
  RemoteValue(const RemoteValue&) = delete;
  RemoteValue& operator=(const RemoteValue&) = delete;

  const std::string& Key() const { return key_; }
  const T& value() const { return value_; }
  const T& Default() const { return default_; }
  bool Fetched() const { return fetched_; }

  void Apply(T fetched) {
    value_ = std::move(fetched);
    fetched_ = true;
  }

 private:
  std::string key_;
  T value_;
  T default_;
  bool fetched_ = false;
};

}  // namespace sdk
