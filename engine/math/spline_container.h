#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/spline.h"
#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

// A path in a scene: knots in the object's local space, evaluated in world space. Queues,
// belts and vehicle lanes read their paths from one of these.
class SplineContainer : public Component {
 public:
  std::vector<Vec3> knots;
  bool closed = false;
  SplineKind kind = SplineKind::kCatmullRom;

  // Measured in world units, after the object's scale.
  float Length() const { return WorldSpline().Length(); }
  // Without knots: the object's own position.
  Vec3 EvaluatePosition(float fraction) const;
  Vec3 EvaluateTangent(float fraction) const;
  // The point `distance` world units along the path from its start. Past the end the path
  // goes on straight in its last direction, so that places spaced along it never meet.
  Vec3 PointAtDistance(float distance) const;
  float NearestFraction(const Vec3& worldPoint) const {
    return WorldSpline().NearestFraction(worldPoint);
  }

  // The path as it lies in the world now; rebuilt only when the knots or the object's
  // placement have changed since the last query.
  const Spline& WorldSpline() const;
  // Counts the rebuilds of the world path: what was read from it holds while this stays.
  std::uint64_t Revision() const {
    WorldSpline();
    return revision_;
  }

 private:
  // The last few answers for a path that stands still: the members of a queue ask for
  // their own places every frame.
  class Recent {
   public:
    const Vec3* Find(float at) const;
    const Vec3& Keep(float at, const Vec3& value);
    void Clear() { count_ = 0; }

   private:
    struct Answer {
      float at = 0.0f;
      Vec3 value{0.0f};
    };
    static constexpr std::size_t kKept = 8;
    std::array<Answer, kKept> answers_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
  };

  mutable Recent points_;
  mutable Recent tangents_;
  mutable std::uint64_t cachedVersion_ = 0;
  mutable std::uint64_t revision_ = 0;
  mutable Spline world_;
  mutable std::vector<Vec3> cachedKnots_;
  mutable Mat4 cachedMatrix_{0.0f};
  mutable bool cachedClosed_ = false;
  mutable SplineKind cachedKind_ = SplineKind::kCatmullRom;
  mutable bool cached_ = false;
};

}  // namespace engine
