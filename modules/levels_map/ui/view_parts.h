#pragma once

#include <string>

#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/ui/text_label.h"

namespace modules::levels_map::ui {

// Setters that leave a part the content did not give alone.
inline void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.Get()) l->SetText(text);
}
inline void SetShown(const engine::Handle<engine::GameObject>& view, bool shown) {
  if (engine::GameObject* object = view.Get()) object->SetActive(shown);
}

}  // namespace modules::levels_map::ui
