#pragma once

#include <string>
#include <utility>

#include "engine/objects/listener_list.h"
#include "engine/objects/subscription.h"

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

  // Called with the new value whenever a fetch changes it.
  template <class F>
  [[nodiscard]] engine::Subscription OnChanged(F&& listener) {
    return changed_.Subscribe(std::forward<F>(listener));
  }

  void Apply(T fetched) {
    fetched_ = true;
    if (value_ == fetched) return;
    value_ = std::move(fetched);
    changed_.Dispatch(value_);
  }

 private:
  std::string key_;
  T value_;
  T default_;
  bool fetched_ = false;
  engine::ListenerList<const T&> changed_{"RemoteValue listener raised an exception:"};
};

}  // namespace sdk
