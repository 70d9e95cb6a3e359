/*
 * Draws a floor line from the player's anchor to each quest target. Add and Remove change the
 * pairs in `book_`, and the late update drops dead pairs and moves the remaining lines.
 */
#include "modules/quest_queue/service_quest_arrow_line.h"

#include <glm/geometric.hpp>

#include "modules/quest_queue/arrow_anchor.h"

namespace modules::quest_queue {

namespace {

// `from` moved `gap` toward `to`, or `to` itself when they are that close.
engine::Vec3 StepToward(const engine::Vec3& from, const engine::Vec3& to, float gap) {
  const engine::Vec3 along = to - from;
  const float distance = glm::length(along);
  // Also keeps the division below from seeing a zero distance. From x 0 to x 10 with a gap of 1,
  // the result is x 1.
  if (distance <= gap) return to;
  return from + along / distance * gap;
}

}  // namespace

void ServiceQuestArrowLine::OnCreate() {
  Container().Attach(engine::Handle<IQuestArrowSystem>(this));
}

void ServiceQuestArrowLine::OnDestroy() {
  Container().Detach(engine::Handle<IQuestArrowSystem>(this));
}

void ServiceQuestArrowLine::Add(Targets targets) {
  for (const auto& target : targets) {
    if (QuestArrowLine* line = book_.Add(GetWorld(), arrowPrefab, target)) {
      // A returned line means the target is alive, so it can be dereferenced. This first placement
      // starts at the service's own object and holds until a late update finds an anchor.
      line->SetPoints(OwnerTf().Position(), target->Tf().Position());
    }
  }
}

void ServiceQuestArrowLine::Remove(Targets targets) {
  for (const auto& target : targets) book_.Remove(GetWorld(), arrowPrefab, target);
}

void ServiceQuestArrowLine::OnLateUpdate() {
  const ArrowAnchor* anchor = ArrowAnchor::Container().Resolve(true).Get();
  if (anchor == nullptr) return;
  const engine::Vec3 a = anchor->OwnerTf().Position();
  book_.Update(GetWorld(), arrowPrefab, [&](engine::GameObject& target, QuestArrowLine& line) {
    const engine::Vec3 t = target.Tf().Position() + engine::Vec3(0.0f, kTargetRaise, 0.0f);
    engine::Vec3 start = StepToward(a, t, kEndGap);
    engine::Vec3 end = StepToward(t, a, kEndGap);
    // Flattened only after both gaps are taken, so height differences count toward the gap.
    start.y = vOffset;
    end.y = vOffset;
    line.SetPoints(start, end);
  });
}

}  // namespace modules::quest_queue
