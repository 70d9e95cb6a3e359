#include "core/utils/tiny_scaler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/ui/canvas.h"

namespace core::utils {

float TinyScaler::ComputeScaleFactor() {
  const engine::Canvas* canvas = ResolveComponent<engine::Canvas>(false);
  if (canvas == nullptr || !canvas->IsRootCanvas()) return -1.0f;
  if (canvas->GetRenderMode() == engine::RenderMode::kWorldSpace) return 1.0f;
  const engine::Vec2 size = canvas->RenderingSize();
  const auto base = static_cast<float>(baseSize);
  return std::min(size.x / base, size.y / base);
}

void TinyScaler::OnCreate() {
  // Without a canvas there is nothing to scale.
  engine::Canvas* canvas = ResolveComponent<engine::Canvas>(false);
  if (canvas == nullptr) return;
  if (baseSize <= 0) {
    engine::Log::Warning(fmt::format("TinyScaler: baseSize {} must be above 0", baseSize),
                         Owner().Path());
    return;
  }
  // A nested canvas draws with its root's factor and keeps none of its own.
  if (!canvas->IsRootCanvas()) return;
  canvas->SetScaleFactor(ComputeScaleFactor());
}

}  // namespace core::utils
