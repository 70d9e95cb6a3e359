#include "modules/progression/bind_node_upgrader.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"

namespace modules::progression {

void BindNodeUpgrader::OnValue(const int& value) {
  if (value < conditionLevel) return;
  ProgressionNode* target = targetNode.Get();
  if (target == nullptr) return;
  while (target->Level().Value() < targetLevel) {
    const int before = target->Level().Value();
    target->Upgrade(false);
    // A locked node (or one held at the top of int) never gets there: calling again would
    // not either.
    if (target->Level().Value() <= before) {
      engine::Log::Warning(
          fmt::format("BindNodeUpgrader: {} stays at level {} below {}; it is not raised",
                      target->Name(), before, targetLevel),
          Owner().Name());
      return;
    }
  }
}

}  // namespace modules::progression
