/*
 * Flattens the UI trees of a world into one list of draws, back to front. Collect walks the roots
 * once through FindCanvases, which gathers root canvases and appends free labels, then sorts the
 * canvases and sends each through CollectCanvas. That builds a Placement and starts Walk, which
 * recurses with the clip and the group opacity. The const methods write to shared scratch lists
 * and to the sieve's table, so calls on one collector must not overlap.
 */
#include "render/canvas_collector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace render {

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Rect Bounds(const std::array<Vec2, 4>& points) {
  Vec2 lo = points.front();
  Vec2 hi = points.front();
  for (const Vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How much the element's own scale and its parents' below the canvas shrink its text.
float ScaleBelowCanvas(const engine::GameObject& object, const engine::GameObject& canvas) {
  // The product runs from the element up to, but not including, the canvas: a 0.8 child in a 0.5
  // parent gives 0.4. The absolute value keeps a flipped element from getting a negative font
  // size.
  float scale = 1.0f;
  for (const engine::GameObject* o = &object; o != nullptr && o != &canvas; o = o->Parent()) {
    scale *= std::abs(o->Tf().LocalScale().y);
  }
  return scale;
}

}  // namespace

// Areas that do not meet give a zero size rather than a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Vec2> ScreenProjector::Project(const Vec3& world) const {
  const engine::Vec4 clip = viewProjection * engine::Vec4(world, 1.0f);
  // Rules out points behind the camera and a division by nearly zero. Past it, a normalised x of
  // 0.5 on a screen 1000 pixels wide lands at 750.
  if (clip.w <= 1e-5f) return std::nullopt;
  return Vec2((clip.x / clip.w * 0.5f + 0.5f) * screenSize.x,
              (clip.y / clip.w * 0.5f + 0.5f) * screenSize.y);
}

// How the elements of one canvas reach the screen: screen canvases through their
// rectangles' screen areas; world-space canvases through the canvas object's transform and
// the camera.
struct CanvasCollector::Placement {
  const engine::Canvas* canvas = nullptr;
  const ScreenProjector* projector = nullptr;  // world-space canvases only
  Vec2 rootPivot{0.0f};                        // canvas units
  Vec2 rootScale{1.0f};

  // The element's screen area and the pixels one canvas unit takes there.
  std::optional<std::pair<Rect, float>> Place(const engine::RectTransform& rect) const {
    if (projector == nullptr) {
      return std::pair{rect.ScreenRect(), canvas->ScaleFactor()};
    }
    const Rect r = rect.CanvasRect();
    // The pixels per unit below are divided by this height.
    if (r.height <= 0.0f) return std::nullopt;
    const engine::Transform& tf = canvas->OwnerTf();
    std::array<Vec2, 4> corners{r.Min(), Vec2(r.x + r.width, r.y), r.Max(),
                                Vec2(r.x, r.y + r.height)};
    for (Vec2& c : corners) {
      // Inverts canvas = local * rootScale + rootPivot, since TransformPoint takes local
      // coordinates. With scale 0.01 and pivot 0.5, a corner at 0 becomes -50.
      const Vec2 local = (c - rootPivot) / rootScale;
      const std::optional<Vec2> p = projector->Project(tf.TransformPoint(Vec3(local, 0.0f)));
      // One corner behind the camera drops the whole element; there is no partial box.
      if (!p) return std::nullopt;
      c = *p;
    }
    const Rect screen = Bounds(corners);
    // A tilted canvas gives the upright box around its four corners, so area and text scale are
    // approximate there. A box 200 pixels tall for a rectangle of 50 units makes 4 pixels per
    // unit.
    return std::pair{screen, screen.height / r.height};
  }
};

void CanvasCollector::FindCanvases(const engine::GameObject& object,
                                   const ScreenProjector* projector,
                                   std::vector<const engine::Canvas*>& canvases,
                                   std::vector<UiDraw>& labels) const {
  if (!object.ActiveInHierarchy() || object.Destroying()) return;
  if (const auto* canvas = sieve_.First<engine::Canvas>(object)) {
    if (canvas->IsRootCanvas()) {
      // A disabled root canvas is left out, yet the walk still stops here, so nothing below it can
      // turn up as a free label.
      if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
      return;  // what lies below belongs to this canvas
    }
    projector = nullptr;  // a label below a canvas is drawn with it
  }
  if (projector != nullptr) AddFreeLabel(object, *projector, labels);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    FindCanvases(object.Child(i), projector, canvases, labels);
  }
}

void CanvasCollector::SortCanvases(std::vector<const engine::Canvas*>& canvases) {
  // World-space canvases sit in the venue, under every screen canvas.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) {
                     // The render mode outranks the sorting order: a world canvas of order 10 is
                     // drawn before a screen canvas of order 0. Canvases that compare equal keep
                     // hierarchy order because the sort is stable.
                     const bool aWorld = a->GetRenderMode() == engine::RenderMode::kWorldSpace;
                     const bool bWorld = b->GetRenderMode() == engine::RenderMode::kWorldSpace;
                     if (aWorld != bWorld) return aWorld;
                     return a->SortingOrder() < b->SortingOrder();
                   });
}

std::vector<const engine::Canvas*> CanvasCollector::RootCanvases(const engine::World& world) const {
  std::vector<const engine::Canvas*> canvases;
  std::vector<UiDraw> none;
  world.Roots(roots_);
  for (const engine::GameObject* root : roots_) FindCanvases(*root, nullptr, canvases, none);
  SortCanvases(canvases);
  return canvases;
}

std::vector<UiDraw> CanvasCollector::Collect(const engine::World& world,
                                             const ScreenProjector* projector) const {
  std::vector<UiDraw> out;
  Collect(world, projector, out);
  return out;
}

void CanvasCollector::Collect(const engine::World& world, const ScreenProjector* projector,
                              std::vector<UiDraw>& out) const {
  out.clear();
  canvases_.clear();
  // The labels floating in the venue come first, under every canvas; one walk finds them
  // and the canvases.
  world.Roots(roots_);
  for (const engine::GameObject* root : roots_) FindCanvases(*root, projector, canvases_, out);
  SortCanvases(canvases_);
  for (const engine::Canvas* canvas : canvases_) CollectCanvas(*canvas, projector, out);
}

void CanvasCollector::CollectCanvas(const engine::Canvas& canvas, const ScreenProjector* projector,
                                    std::vector<UiDraw>& out) const {
  Placement placement;
  placement.canvas = &canvas;
  if (canvas.GetRenderMode() == engine::RenderMode::kWorldSpace) {
    if (projector == nullptr) return;
    placement.projector = projector;
    const engine::GameObject& root = canvas.Owner();
    if (const auto* rect = root.GetComponent<engine::RectTransform>()) {
      const Vec3& s = root.Tf().LocalScale();
      // A zero scale would divide by zero in Place, so 1 stands in for it.
      placement.rootScale = Vec2(s.x != 0.0f ? s.x : 1.0f, s.y != 0.0f ? s.y : 1.0f);
      // The rectangle's lowest corner is known both on the canvas and locally, and the difference
      // gives the local origin on the canvas. With local min -50, scale 0.01 and canvas min 0, the
      // pivot is 0 + 0.5 = 0.5.
      placement.rootPivot =
          rect->CanvasRect().Min() - rect->LocalRect().Min() * placement.rootScale;
    } else {
      // Without a rectangle the object's origin is taken as the middle of the canvas.
      placement.rootPivot = canvas.CanvasSize() * 0.5f;
    }
  }
  // Walk applies the group on the canvas object itself, so the starting opacity is asked of its
  // parent.
  const engine::GameObject* above = canvas.Owner().Parent();
  Walk(canvas.Owner(), placement, std::nullopt,
       above != nullptr ? engine::CanvasGroup::EffectiveAlpha(*above) : 1.0f, out);
}

// The clip and the opacity come by value, so what one child narrows or fades does not reach its
// siblings.
void CanvasCollector::Walk(const engine::GameObject& object, const Placement& placement,
                           std::optional<Rect> clip, float groupAlpha,
                           std::vector<UiDraw>& out) const {
  if (!object.ActiveInHierarchy() || object.Destroying()) return;
  // One look at each component finds what the element is made of; the first of each
  // kind counts, graphics all do.
  const engine::Canvas* nested = nullptr;
  const engine::RectTransform* rect = nullptr;
  const engine::CanvasRenderer* canvasRenderer = nullptr;
  const engine::ScrollRect* scroll = nullptr;
  const engine::CanvasGroup* group = nullptr;
  // One list serves the whole recursion. That works because the graphics are all handled before
  // the first child is walked, whose own call clears the list.
  graphics_.clear();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& c = object.ComponentAt(i);
    const std::uint32_t kinds = sieve_.Of(c);
    if (kinds == 0) continue;
    Sieve::Keep(nested, c, kinds);
    Sieve::Keep(rect, c, kinds);
    Sieve::Keep(canvasRenderer, c, kinds);
    Sieve::Keep(scroll, c, kinds);
    Sieve::Keep(group, c, kinds);
    if ((kinds & Sieve::Bit<engine::Graphic>()) != 0) {
      graphics_.push_back(&static_cast<const engine::Graphic&>(c));
    }
  }
  if (nested != nullptr && !nested->IsActiveAndEnabled()) return;
  if (group != nullptr && group->Enabled()) {
    // Groups multiply: 0.5 inside 0.5 leaves 0.25, unless the inner one ignores its parents and
    // starts again at 0.5. A disabled group changes nothing.
    groupAlpha = group->IgnoreParentGroups() ? group->Alpha() : group->Alpha() * groupAlpha;
  }
  std::optional<std::pair<Rect, float>> placed;
  // Without a rectangle, or with one that cannot be placed, the object draws nothing itself, but
  // its children are still walked.
  if (rect != nullptr) placed = placement.Place(*rect);

  if (placed && !graphics_.empty()) {
    const engine::Color tint =
        canvasRenderer != nullptr ? canvasRenderer->GetColor() : engine::kColorWhite;
    for (const engine::Graphic* graphic : graphics_) {
      if (!graphic->IsActiveAndEnabled()) continue;
      UiDraw draw;
      draw.rect = placed->first;
      draw.clip = clip;
      draw.color = Multiply(graphic->GetColor(), tint);
      draw.color.a *= groupAlpha;
      if (draw.color.a <= 0.0f) continue;
      draw.objectName = object.Name();
      const std::uint32_t kinds = sieve_.Of(*graphic);
      if ((kinds & Sieve::Bit<engine::Image>()) != 0) {
        const auto* image = static_cast<const engine::Image*>(graphic);
        draw.kind = UiDraw::Kind::kImage;
        draw.sprite = image->Sprite();
        draw.imageType = image->GetType();
        draw.fillMethod = image->GetFillMethod();
        draw.fillAmount = image->FillAmount();
        draw.fillOrigin = image->FillOrigin();
        draw.fillClockwise = image->FillClockwise();
        if (draw.imageType == engine::Image::Type::kFilled && draw.fillAmount <= 0.0f) continue;
      } else if ((kinds & Sieve::Bit<engine::TextLabel>()) != 0) {
        const auto* label = static_cast<const engine::TextLabel*>(graphic);
        if (label->Text().empty()) continue;
        draw.kind = UiDraw::Kind::kText;
        draw.text = label->Text();
        draw.richText = label->RichText();
        // Size 24 at 2 pixels per unit under a 0.5 scale gives 24 pixels.
        draw.fontPixels = label->FontSize() * placed->second *
                          ScaleBelowCanvas(object, placement.canvas->Owner());
        draw.alignment = label->GetAlignment();
      } else {
        continue;
      }
      out.push_back(std::move(draw));
    }
  }

  // A scroll view shows its content only inside its viewport: the content's parent.
  if (scroll != nullptr) {
    // The scroll view's own rectangle serves when the content, its parent or the parent's
    // rectangle is missing.
    const engine::RectTransform* viewport = rect;
    if (const engine::RectTransform* content = scroll->Content()) {
      if (const engine::GameObject* parent = content->Owner().Parent()) {
        if (const auto* parentRect = parent->GetComponent<engine::RectTransform>()) {
          viewport = parentRect;
        }
      }
    }
    if (viewport != nullptr) {
      if (const auto area = placement.Place(*viewport)) {
        // A scroll view inside another shows only the overlap of both. The object's own graphics
        // were added above with the outer clip; the new one holds for its children.
        clip = clip ? Intersect(*clip, area->first) : area->first;
      }
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Walk(object.Child(i), placement, clip, groupAlpha, out);
  }
}

void CanvasCollector::AddFreeLabel(const engine::GameObject& object,
                                   const ScreenProjector& projector,
                                   std::vector<UiDraw>& out) const {
  const auto* label = sieve_.First<engine::TextLabel>(object);
  if (label == nullptr || !label->IsActiveAndEnabled() || label->Text().empty()) return;
  // A label in the venue is fontSize hundredths of a world unit tall.
  const engine::Transform& tf = object.Tf();
  const float height = label->FontSize() * 0.01f * std::abs(tf.LossyScale().y);
  const auto base = projector.Project(tf.Position());
  const auto top = projector.Project(tf.Position() + tf.Up() * height);
  if (!base || !top) return;
  // The text height is measured between the projected foot and top, so it shrinks with distance
  // and tilt. Size 36 at scale 1 spans 0.36 world units.
  const float px = glm::length(*top - *base);
  if (px < 1.0f) return;
  UiDraw draw;
  draw.kind = UiDraw::Kind::kText;
  // A box centred on the projected point and 16 text heights wide: at 20 pixels it is 320 by 20.
  draw.rect = Rect{base->x - px * 8.0f, base->y - px * 0.5f, px * 16.0f, px};
  draw.color = label->GetColor();
  draw.text = label->Text();
  draw.richText = label->RichText();
  draw.fontPixels = px;
  draw.outline = true;
  draw.objectName = object.Name();
  // MaxWidth is in the same units as the font size, so it scales by px / FontSize: 180 at size 36
  // and 20 pixels gives 100.
  draw.maxWidth = label->FontSize() > 0.0f ? px * label->MaxWidth() / label->FontSize() : 0.0f;
  draw.alignment = label->GetAlignment();
  out.push_back(std::move(draw));
}

}  // namespace render
