#pragma once

#include <string>
#include <string_view>

#include "engine/objects/tracked.h"
#include "sdk/call_log.h"

namespace sdk {

// Stand-in for opening a web address in the system's browser or store app: it records
// the address and opens nothing.
class StorePage : public engine::Tracked {
 public:
  // False, with a warning, for an address without a scheme ("https://...").
  bool OpenUrl(std::string_view url);

  const CallLog<std::string>& Opened() const { return opened_; }

 private:
  CallLog<std::string> opened_;
};

}  // namespace sdk
