#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/spline_container.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace modules::customers {

// The points of a queue line and the directions that face its till, kept by place: every
// member of a long line asks for its own place every frame, more than the line's own few
// recent answers hold, and the line seldom moves.
class QueueLine {
 public:
  // `line`'s point `distance` along it (past its end, straight on), for the member at
  // `place`.
  engine::Vec3 Point(const engine::SplineContainer& line, int place, float distance);
  // Minus `line`'s tangent at `fraction`, for the member at `place`.
  engine::Vec3 BackTangent(const engine::SplineContainer& line, int place, float fraction);

 private:
  struct Kept {
    float at = 0.0f;
    engine::Vec3 value{0.0f};
    bool known = false;
  };
  // Forgets everything once the line was rebuilt or another one is read.
  void Follow(const engine::SplineContainer& line);
  static Kept* Find(std::vector<Kept>& kept, int place, float at);
  static engine::Vec3 Keep(std::vector<Kept>& kept, int place, float at, const engine::Vec3& value);

  std::vector<Kept> points_;
  std::vector<Kept> tangents_;
  engine::Handle<const engine::SplineContainer> line_;
  std::uint64_t revision_ = 0;
};

inline engine::Vec3 QueueLine::Point(const engine::SplineContainer& line, int place,
                                     float distance) {
  Follow(line);
  if (const Kept* known = Find(points_, place, distance)) return known->value;
  return Keep(points_, place, distance, line.PointAtDistance(distance));
}

inline engine::Vec3 QueueLine::BackTangent(const engine::SplineContainer& line, int place,
                                           float fraction) {
  Follow(line);
  if (const Kept* known = Find(tangents_, place, fraction)) return known->value;
  return Keep(tangents_, place, fraction, -line.EvaluateTangent(fraction));
}

inline void QueueLine::Follow(const engine::SplineContainer& line) {
  const std::uint64_t revision = line.Revision();
  if (line_.Get() == &line && revision == revision_) return;
  line_ = engine::Handle<const engine::SplineContainer>(&line);
  revision_ = revision;
  for (Kept& k : points_) k.known = false;
  for (Kept& k : tangents_) k.known = false;
}

inline QueueLine::Kept* QueueLine::Find(std::vector<Kept>& kept, int place, float at) {
  if (place < 0 || static_cast<std::size_t>(place) >= kept.size()) return nullptr;
  Kept& k = kept[static_cast<std::size_t>(place)];
  // The same bits, as the line's own answers are matched: a place read again is the same
  // float, and anything else is worked out afresh.
  return k.known && std::memcmp(&k.at, &at, sizeof(float)) == 0 ? &k : nullptr;
}

inline engine::Vec3 QueueLine::Keep(std::vector<Kept>& kept, int place, float at,
                                    const engine::Vec3& value) {
  if (place < 0) return value;
  const auto index = static_cast<std::size_t>(place);
  if (index >= kept.size()) kept.resize(index + 1);
  kept[index] = Kept{at, value, true};
  return value;
}

}  // namespace modules::customers
