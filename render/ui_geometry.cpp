/*
 * Turns a frame's list of elements into vertex batches, in list order. Build resolves an image to
 * an icon cell and emits it as a quad, a nine-part panel, a pie or a cut quad. A label goes
 * through the layout cache, which calls back into LayoutDraw here when it holds no matching
 * layout, and comes out as a quad per glyph, after its rim if it has one. BatchList hands out the
 * batch for each texture and clip. One Build call stands for one whole frame, since it ends the
 * cache's frame too.
 */
#include "render/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/rich_text.h"
#include "render/icon_set.h"
#include "render/text_layout.h"

namespace render {

namespace {

// How round a panel's corners are on the screen, at most.
constexpr float kPanelCornerPixels = 14.0f;

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

// The frame's batches, filled over last frame's so that their room is reused.
class BatchList {
 public:
  explicit BatchList(std::vector<UiBatch>& batches) : batches_(batches) {}
  // Batches left over from a longer frame are cut off only here, so the output vector is right
  // only once the BatchList is gone.
  ~BatchList() { batches_.resize(used_); }
  BatchList(const BatchList&) = delete;
  BatchList& operator=(const BatchList&) = delete;

  // The batch to add to: the last one when it has this texture and clip, else a new one.
  UiBatch& For(UiBatch::Texture texture, const std::optional<Rect>& clip) {
    // Only the last batch is considered: joining an earlier one with the same texture and clip
    // would draw this element beneath whatever came between.
    if (used_ > 0 && batches_[used_ - 1].texture == texture && batches_[used_ - 1].clip == clip) {
      return batches_[used_ - 1];
    }
    // Growing the vector can move its batches, so a reference from For holds only until the next
    // call.
    if (used_ == batches_.size()) batches_.emplace_back();
    UiBatch& batch = batches_[used_++];
    batch.texture = texture;
    batch.clip = clip;
    // Clearing keeps the vertices' capacity, which is what saves allocating again each frame.
    batch.vertices.clear();
    return batch;
  }

 private:
  std::vector<UiBatch>& batches_;
  std::size_t used_ = 0;
};

void AddQuad(UiBatch& batch, const Rect& r, float u0, float v0, float u1, float v1,
             const Vec4& color) {
  // v runs from the top of a texture; screen y runs up.
  const UiVertex bl{{r.x, r.y}, {u0, v1}, color};
  const UiVertex br{{r.x + r.width, r.y}, {u1, v1}, color};
  const UiVertex tr{{r.x + r.width, r.y + r.height}, {u1, v0}, color};
  const UiVertex tl{{r.x, r.y + r.height}, {u0, v0}, color};
  // Two triangles share the diagonal from bl to tr; there is no index buffer, so both of its ends
  // are repeated.
  batch.vertices.insert(batch.vertices.end(), {bl, br, tr, bl, tr, tl});
}

// A rounded panel keeps its corners' size and stretches between them: a tall window and a
// small button have the same rounding.
void AddSliced(UiBatch& batch, const Rect& r, const Vec4& color) {
  float u0, v0, u1, v1;
  IconSet::CellUv(IconSet::Shape::kRounded, u0, v0, u1, v1);
  const float cellCorner = IconSet::kRoundedCorner / static_cast<float>(IconSet::kCell);
  const float du = (u1 - u0) * cellCorner;
  const float dv = (v1 - v0) * cellCorner;
  // The halves keep opposite corners from overlapping: a rect 20 wide and 100 high gets corners of
  // 10 rather than 14, which leaves its middle column without width.
  const float corner = std::min({kPanelCornerPixels, r.width * 0.5f, r.height * 0.5f});
  const float xs[4] = {r.x, r.x + corner, r.x + r.width - corner, r.x + r.width};
  const float ys[4] = {r.y, r.y + corner, r.y + r.height - corner, r.y + r.height};
  const float us[4] = {u0, u0 + du, u1 - du, u1};
  // v runs from the top of a texture; screen y runs up.
  const float vs[4] = {v1, v1 - dv, v0 + dv, v0};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Strips without width or height, such as that middle column, add no triangles; an empty
      // rect adds none at all.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddQuad(batch, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1],
              us[i + 1], vs[j], color);
    }
  }
}

void AddIcon(UiBatch& batch, const Rect& r, IconSet::Shape shape, const Vec4& color) {
  float u0, v0, u1, v1;
  IconSet::CellUv(shape, u0, v0, u1, v1);
  AddQuad(batch, r, u0, v0, u1, v1, color);
}

// A pie of the rect's inscribed ellipse, from the fill origin round by `amount` of a turn
// (or of a half or quarter turn).
void AddRadial(UiBatch& batch, const UiDraw& draw, const Vec4& color, float u0, float v0, float u1,
               float v1) {
  const float span = draw.fillMethod == engine::Image::FillMethod::kRadial90    ? 0.25f
                     : draw.fillMethod == engine::Image::FillMethod::kRadial180 ? 0.5f
                                                                                : 1.0f;
  const float turn = 2.0f * std::numbers::pi_v<float>;
  // Origins: 0 bottom, 1 right, 2 top, 3 left (as seen from the centre).
  const float start = turn * (0.75f - 0.25f * static_cast<float>(draw.fillOrigin % 4));
  // Angles grow anticlockwise with y up, so a clockwise fill sweeps through negative ones. A
  // kRadial180 fill of 0.5 covers 0.5 * 0.5, a quarter turn.
  const float sweep = turn * span * draw.fillAmount * (draw.fillClockwise ? -1.0f : 1.0f);
  const Vec2 c = draw.rect.Center();
  const Vec2 radius(draw.rect.width * 0.5f, draw.rect.height * 0.5f);
  // A full turn gets 48 slices and a smaller sweep its share, half a turn about 24; at least two
  // remain for a sliver.
  const int steps = std::max(2, static_cast<int>(48.0f * std::abs(sweep) / turn));
  // The texture coordinate follows the point's place in the rect, so the pie uncovers the picture
  // instead of bending it round. A side of zero length takes the middle, which avoids dividing by
  // zero.
  auto point = [&](float a) {
    const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * radius;
    const float fx = draw.rect.width > 0.0f ? (p.x - draw.rect.x) / draw.rect.width : 0.5f;
    const float fy = draw.rect.height > 0.0f ? (p.y - draw.rect.y) / draw.rect.height : 0.5f;
    return UiVertex{p, {u0 + (u1 - u0) * fx, v1 + (v0 - v1) * fy}, color};
  };
  const UiVertex centre{c, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}, color};
  for (int i = 0; i < steps; ++i) {
    const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
    batch.vertices.insert(batch.vertices.end(), {centre, point(a0), point(a1)});
  }
}

}  // namespace

FittedText FitDraw(const UiDraw& draw, const GlyphSource& font) {
  // Without rich text the whole string is a single text run, so markup in it is not parsed.
  std::vector<engine::TextRun> runs =
      draw.richText ? engine::ParseRichText(draw.text)
                    : std::vector<engine::TextRun>{{engine::TextRun::Kind::kText, draw.text}};
  return FitText(std::move(runs), font, draw.fontPixels, draw.maxWidth);
}

TextBlock LayoutDraw(const UiDraw& draw, const GlyphSource& font) {
  const FittedText fitted = FitDraw(draw, font);
  // Uses the fitted size rather than draw.fontPixels, because fitting may have shrunk the label.
  return LayoutText(fitted.runs, font, fitted.pixels, draw.rect, draw.alignment);
}

Rect UiGeometry::FilledRect(const Rect& rect, engine::Image::FillMethod method, int origin,
                            float amount) {
  // Other fill methods return the rect unchanged. A horizontal fill of 0.25 from origin 1, on a
  // rect at x 10 and 200 wide, is 50 wide and starts at 10 + 200 - 50 = 160.
  const float t = std::clamp(amount, 0.0f, 1.0f);
  Rect r = rect;
  if (method == engine::Image::FillMethod::kHorizontal) {
    r.width = rect.width * t;
    if (origin == 1) r.x = rect.x + rect.width - r.width;  // fills from the right
  } else if (method == engine::Image::FillMethod::kVertical) {
    r.height = rect.height * t;
    if (origin == 1) r.y = rect.y + rect.height - r.height;  // fills from the top
  }
  return r;
}

UiGeometry::UiGeometry(const GlyphSource* font) {
  // The cache keeps a reference to the font, so the font must outlive this object.
  if (font != nullptr) layouts_.emplace(*font);
}

std::vector<UiBatch> UiGeometry::Build(const std::vector<UiDraw>& draws) {
  std::vector<UiBatch> batches;
  Build(draws, batches);
  return batches;
}

void UiGeometry::Build(const std::vector<UiDraw>& draws, std::vector<UiBatch>& out) {
  BatchList batches(out);
  for (const UiDraw& draw : draws) {
    const Vec4 color(draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    if (draw.kind == UiDraw::Kind::kImage) {
      const IconSet::Icon icon = draw.sprite.empty() ? IconSet::ForUnnamedImage(draw.objectName)
                                                     : IconSet::Find(draw.sprite);
      const Vec4 tinted = color * Vec4(icon.tint.r, icon.tint.g, icon.tint.b, icon.tint.a);
      // A batch may stay without vertices, as when a panel has no area; UiRenderer::Draw skips
      // such batches.
      UiBatch& batch = batches.For(UiBatch::Texture::kIcons, draw.clip);
      float u0, v0, u1, v1;
      IconSet::CellUv(icon.shape, u0, v0, u1, v1);
      if (draw.imageType == engine::Image::Type::kFilled &&
          (draw.fillMethod == engine::Image::FillMethod::kRadial90 ||
           draw.fillMethod == engine::Image::FillMethod::kRadial180 ||
           draw.fillMethod == engine::Image::FillMethod::kRadial360)) {
        if (draw.fillAmount >= 1.0f) {
          AddQuad(batch, draw.rect, u0, v0, u1, v1, tinted);
        } else {
          AddRadial(batch, draw, tinted, u0, v0, u1, v1);
        }
        continue;
      }
      if (draw.imageType == engine::Image::Type::kFilled) {
        // The fractions below say which part of the rect is left, and the same part of the icon's
        // cell is shown: a quarter filled from the right runs from 0.75 to 1 across.
        const Rect r = FilledRect(draw.rect, draw.fillMethod, draw.fillOrigin, draw.fillAmount);
        // The picture is cut, not squeezed.
        const float fx0 = draw.rect.width > 0 ? (r.x - draw.rect.x) / draw.rect.width : 0.0f;
        const float fx1 =
            draw.rect.width > 0 ? (r.x + r.width - draw.rect.x) / draw.rect.width : 1.0f;
        const float fy0 = draw.rect.height > 0 ? (r.y - draw.rect.y) / draw.rect.height : 0.0f;
        const float fy1 =
            draw.rect.height > 0 ? (r.y + r.height - draw.rect.y) / draw.rect.height : 1.0f;
        AddQuad(batch, r, u0 + (u1 - u0) * fx0, v1 + (v0 - v1) * fy1, u0 + (u1 - u0) * fx1,
                v1 + (v0 - v1) * fy0, tinted);
        continue;
      }
      if (icon.shape == IconSet::Shape::kRounded) {
        AddSliced(batch, draw.rect, tinted);
      } else {
        AddQuad(batch, draw.rect, u0, v0, u1, v1, tinted);
      }
      continue;
    }
    if (!layouts_) continue;
    // The reference points into the cache, where a later Layout call may overwrite the block, so
    // its glyphs are used up before the next element.
    const TextBlock& block = layouts_->Layout(draw);
    if (draw.outline) {
      // The rim goes under every character, so that it never covers a neighbour.
      const float d = std::max(1.0f, draw.fontPixels / 14.0f);
      // The rim fades with the label, as its alpha is scaled by the label's. At 36 pixels its
      // copies sit 36 / 14, about 2.6 pixels, out along both axes.
      const Vec4 rim(0.16f, 0.10f, 0.05f, 0.85f * color.w);
      UiBatch& batch = batches.For(UiBatch::Texture::kFont, draw.clip);
      for (const PlacedGlyph& glyph : block.glyphs) {
        if (glyph.sprite) continue;
        // Four diagonal copies of the character make the rim; inline sprites get none.
        for (const Vec2 offset : {Vec2(-d, -d), Vec2(d, -d), Vec2(-d, d), Vec2(d, d)}) {
          const Rect r{glyph.rect.x + offset.x, glyph.rect.y + offset.y, glyph.rect.width,
                       glyph.rect.height};
          AddQuad(batch, r, glyph.u0, glyph.v0, glyph.u1, glyph.v1, rim);
        }
      }
    }
    for (const PlacedGlyph& glyph : block.glyphs) {
      if (glyph.sprite) {
        // A sprite that resolves to the panel shape is drawn as a dot instead.
        const IconSet::Icon icon = IconSet::Find(glyph.spriteName);
        // Inline icons keep their own colours; only the label's alpha reaches them.
        AddIcon(batches.For(UiBatch::Texture::kIcons, draw.clip), glyph.rect,
                icon.shape == IconSet::Shape::kRounded ? IconSet::Shape::kDot : icon.shape,
                Vec4(icon.tint.r, icon.tint.g, icon.tint.b, color.w));
      } else {
        AddQuad(batches.For(UiBatch::Texture::kFont, draw.clip), glyph.rect, glyph.u0, glyph.v0,
                glyph.u1, glyph.v1, color);
      }
    }
  }
  // Drops the layouts this call did not use. Building two canvases by separate calls in one frame
  // would make each drop the other's layouts.
  if (layouts_) layouts_->EndFrame();
}

}  // namespace render
