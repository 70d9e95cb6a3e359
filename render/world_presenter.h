#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/world/world.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/gl_api.h"
#include "render/gl_texture.h"
#include "render/icon_set.h"
#include "render/scene_collector.h"
#include "render/scene_renderer.h"
#include "render/scene_target.h"
#include "render/ui_geometry.h"
#include "render/ui_renderer.h"

namespace render {

// Draws one frame of a world on the current GL context: the venue, then its canvases.
class WorldPresenter {
 public:
  static constexpr float kFontPixels = 64.0f;

  explicit WorldPresenter(const GlApi& gl);
  // The canvas geometry keeps layouts made with the font it holds.
  WorldPresenter(const WorldPresenter&) = delete;
  WorldPresenter& operator=(const WorldPresenter&) = delete;

  // Empty when every part is ready; labels without a font are the only part that may
  // be missing without failing.
  const std::string& Error() const { return error_; }
  const std::string& FontProblem() const { return fontProblem_; }

  // `drawable` is the framebuffer's size in pixels; the engine's screen has the same
  // size in the window driver.
  void Draw(const engine::World& world, const engine::Vec2& drawable);

  // The share of the drawable's width and height the venue is drawn at before it is
  // stretched over the window (SceneTarget::kSmallestScale to 1; 1, the default, draws
  // it at full size). The canvases are always drawn at full size.
  void SetRenderScale(float scale);
  float RenderScale() const { return renderScale_; }

  // The font named by BISTRO_FONT, else the packaged sans-serif bold.
  static std::string FontFile();

 private:
  const GlApi& gl_;
  std::string error_;
  std::string fontProblem_;
  IconSet icons_;
  std::optional<FontAtlas> font_;
  GlTexture iconTexture_;
  GlTexture canvasTexture_;  // the icons and the font's characters together
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  SceneTarget target_;
  float renderScale_ = 1.0f;
  SceneCollector sceneCollector_;
  CanvasCollector canvasCollector_;
  std::optional<UiGeometry> geometry_;
  // The canvases' elements and triangles, their room kept between frames.
  std::vector<UiDraw> draws_;
  std::vector<UiBatch> batches_;
};

}  // namespace render
