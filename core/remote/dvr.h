#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "sdk/remote_config/remote_config.h"
#include "sdk/remote_config/remote_value.h"

namespace core::remote {

// The remote values that tune the game, each read live from the publisher's remote
// configuration (registered in the locator) and created with its default when the
// configuration has no value for it yet. Spellings of keys and names are as the
// configuration dashboard has them.
class DVR {
 public:
  static sdk::RemoteValue<int>& BannerDelay();
  static sdk::RemoteValue<int>& InterstitialAfterRv();
  static sdk::RemoteValue<int>& InterstitalCooldown();
  static sdk::RemoteValue<int>& FirstInterstitial();
  static sdk::RemoteValue<bool>& InterstitialEnabled();
  static sdk::RemoteValue<bool>& VisualChoice();

  // The named values, so that configuration can name one (see DvrReference).
  using Getter = std::variant<sdk::RemoteValue<int>& (*)(), sdk::RemoteValue<bool>& (*)()>;
  struct Property {
    std::string_view name;
    Getter get;
  };
  static std::span<const Property> Properties();

  // The configuration the values come from, as the locator has it (may be dead or empty).
  static engine::Handle<sdk::RemoteConfig> ConfigHandle();

 private:
  static sdk::RemoteConfig& Config();
};

}  // namespace core::remote
