/*
 * Logs addresses that have a scheme and refuses others.
 */
#include "sdk/store/store_page.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace sdk {

bool StorePage::OpenUrl(std::string_view url) {
  const std::size_t scheme = url.find("://");
  // Position 0 means an empty scheme, as in "://shop".
  if (scheme == std::string_view::npos || scheme == 0) {
    engine::Log::Warning(fmt::format("Cannot open \"{}\": not a web address", url));
    return false;
  }
  opened_.Add(std::string(url));
  return true;
}

}  // namespace sdk
