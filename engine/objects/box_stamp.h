#pragma once

#include <cstdint>

#include "engine/math/vec.h"
#include "engine/objects/transform.h"

namespace engine {

// What the world bounds of a local box (`center`, `size`) on a transform were made from.
// While the stamp holds, so do the bounds, and comparing stamps costs no transform.
struct BoxStamp {
  Vec3 center{0.0f};
  Vec3 size{0.0f};
  std::uint64_t version = ~std::uint64_t{0};  // matches no transform: nothing made yet

  static BoxStamp Of(const Transform& tf, const Vec3& center, const Vec3& size) {
    return BoxStamp{center, size, tf.Version()};
  }
  bool operator==(const BoxStamp&) const = default;
};

}  // namespace engine
