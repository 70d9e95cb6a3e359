#pragma once

#include <cstdint>

namespace engine {

// One bit per object layer (GameObject::Layer, 0 to 31).
using LayerMask = std::uint32_t;

// Trigger and toggle areas sit on this layer so that ray casts with the default set pass
// through them.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// The bit of `layer`; layers outside 0 to 31 have none and match no mask.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}
constexpr bool InMask(int layer, LayerMask mask) {
  return (LayerBit(layer) & mask) != 0u;
}

}  // namespace engine
