/*
 * Creates the anchor with the object's own reference and gives it up.
 */
#include "engine/objects/tracked.h"

namespace engine {

Tracked::Tracked() : anchor_(new detail::LifeAnchor{this, 1}) {}

Tracked::~Tracked() {
  anchor_->target = nullptr;
  if (--anchor_->refs == 0) delete anchor_;
}

}  // namespace engine
