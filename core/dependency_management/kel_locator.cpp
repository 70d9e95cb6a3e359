#include "core/dependency_management/kel_locator.h"

#include <utility>
#include <vector>

namespace core::dependency_management {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void KelLocator::Reset() {
  // A listener may resolve a key for the first time and so add to the list meanwhile.
  for (std::size_t i = 0; i < Resets().size(); ++i) {
    const std::function<void()> reset = Resets()[i];
    reset();
  }
}

void KelLocator::RegisterReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

}  // namespace core::dependency_management
