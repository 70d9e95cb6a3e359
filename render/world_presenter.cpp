/*
 * Builds the GPU resources for drawing a world once, then draws each frame from them in two
 * passes. The constructor loads the font, packs icons and characters into one texture and creates
 * the venue and canvas renderers, keeping the first error it meets. Draw clears the window, draws
 * the venue, at a reduced size if asked, and lays the canvases over it at full size. Both passes
 * share one camera, so canvas elements tied to world points line up with the venue.
 */
#include "render/world_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/screen/screen.h"

namespace render {

std::string WorldPresenter::FontFile() {
  // A variable that is set but empty counts as unset, so it cannot select a file with no name.
  if (const char* chosen = std::getenv("BISTRO_FONT"); chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  const std::string bold = BISTRO_DEFAULT_FONT;
  if (std::filesystem::exists(bold)) return bold;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

WorldPresenter::WorldPresenter(const GlApi& gl) : gl_(gl), target_(gl) {
  font_ = FontAtlas::Load(FontFile(), kFontPixels, fontProblem_);
  iconTexture_ = GlTexture(icons_.Width(), icons_.Height(), icons_.Pixels());
  // White characters whose alpha is the coverage, so that the label colour tints them.
  RgbaImage characters{1, 1, {255, 255, 255, 0}};
  if (font_) {
    characters = RgbaImage{font_->Width(), font_->Height(),
                           std::vector<std::uint8_t>(font_->Coverage().size() * 4, 255)};
    // One coverage byte per pixel becomes the fourth of four RGBA bytes: coverage 2 goes to byte 2
    // * 4 + 3 = 11. Without a font the single transparent pixel above stands in, so the atlas
    // still has an image to pack.
    for (std::size_t i = 0; i < font_->Coverage().size(); ++i) {
      characters.pixels[i * 4 + 3] = font_->Coverage()[i];
    }
  }
  // The geometry gets a pointer into font_, so font_ must not be replaced while geometry_ lives.
  geometry_.emplace(font_ ? &*font_ : nullptr);
  const UiAtlas atlas(RgbaImage{icons_.Width(), icons_.Height(), icons_.Pixels()}, characters);
  canvasTexture_ = GlTexture(atlas.Image().width, atlas.Image().height, atlas.Image().pixels);
  scene_ = std::make_unique<SceneRenderer>(gl_, iconTexture_.Id());
  if (!scene_->Ok()) error_ = scene_->Error();
  ui_ = std::make_unique<UiRenderer>(gl_, canvasTexture_.Id(), atlas.Parts());
  if (!ui_->Ok() && error_.empty()) error_ = ui_->Error();
}

void WorldPresenter::Draw(const engine::World& world, const engine::Vec2& drawable) {
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
  glDisable(GL_SCISSOR_TEST);
  constexpr engine::Color kBelowHorizon = SceneRenderer::kHorizon;
  glClearColor(kBelowHorizon.r, kBelowHorizon.g, kBelowHorizon.b, 1.0f);
  glClearDepth(1.0);
  // glClear obeys the depth mask and the scissor test, so both are reset first in case earlier
  // drawing left them changed.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The window is already cleared, so a failed presenter shows a plain background. The size test
  // also protects the division just below.
  if (!error_.empty() || drawable.x <= 0.0f || drawable.y <= 0.0f) return;

  const SceneFrame frame = sceneCollector_.Collect(world, drawable.x / drawable.y);
  const engine::Vec2 sceneSize = SceneTarget::SizeFor(drawable, renderScale_);
  // When the smaller target cannot be started, the venue is drawn straight to the window at full
  // size.
  const bool scaled = renderScale_ < 1.0f && target_.Begin(sceneSize);
  if (scaled) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_->Draw(frame, scaled ? sceneSize.y : drawable.y);
  if (scaled) target_.End(drawable);

  const engine::Screen& screen = world.GetScreen();
  const engine::Vec2 screenSize(static_cast<float>(screen.Width()),
                                static_cast<float>(screen.Height()));
  ScreenProjector projector{frame.view.projection * frame.view.view, screenSize};
  canvasCollector_.Collect(world, &projector, draws_);
  geometry_->Build(draws_, batches_);
  ui_->Draw(batches_, drawable, screenSize);
}

void WorldPresenter::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, SceneTarget::kSmallestScale, 1.0f);
}

}  // namespace render
