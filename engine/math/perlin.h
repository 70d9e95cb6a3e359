#pragma once

namespace engine {

// Two-dimensional gradient noise, smooth in both coordinates, with values near [0, 1].
float PerlinNoise(float x, float y);

}  // namespace engine
