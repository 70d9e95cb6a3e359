/*
 * Tests an overlay arrow that marks a world object on the screen. The fixture builds on
 * JoystickWorld and hangs an element with a child graphic under its canvas; each test moves the
 * target or changes a window's visibility, then reads the overlay's screen position, the graphic's
 * up direction or the element's active state. Expected positions come from projecting world points
 * through the same camera service.
 */
#include "modules/joystick/component_overlay_pointer.h"

#include <gtest/gtest.h>

#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/observable_data.h"
#include "engine/presentation/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/rect_transform.h"
#include "modules/camera/camera_projection.h"
#include "modules/joystick/i_full_screen_window.h"
#include "tests/modules/joystick/joystick_fixture.h"

namespace modules::joystick::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Stands in for the map window: the test flips the flag directly, and the overlay sees it through
// the interface.
class FakeLevelsMap final : public engine::Component, public ILevelsMapWindow {
 public:
  core::mvvm::ObservableData<bool>& Visible() override { return visible; }
  core::mvvm::ObservableData<bool> visible{false};
};

class ComponentOverlayPointerTest : public ::testing::Test {
 protected:
  ComponentOverlayPointerTest() {
    targetObject = &w.world->CreateObject("Target");
    engine::GameObject& ui = *w.world->Find("Ui");
    element = &w.world->CreateObject("Arrow", &ui);
    // The element stays inactive until target and pointer are assigned, so the overlay does not
    // become active with empty handles.
    element->SetActive(false);
    auto& rect = element->AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetSizeDelta({40.0f, 40.0f});
    arrow = &w.world->CreateObject("Graphic", element);
    overlay = &element->AddComponent<ComponentOverlayPointer>();
    overlay->target = engine::Handle<engine::GameObject>(targetObject);
    overlay->pointer = engine::Handle<engine::GameObject>(arrow);
    element->SetActive(true);
  }

  float Width() const { return static_cast<float>(w.world->GetScreen().Width()); }
  float Height() const { return static_cast<float>(w.world->GetScreen().Height()); }
  Vec2 ArrowUp() const {
    const Vec3 up = arrow->Tf().Up();
    return {up.x, up.y};
  }

  JoystickWorld w;
  engine::GameObject* targetObject = nullptr;
  engine::GameObject* element = nullptr;
  engine::GameObject* arrow = nullptr;
  ComponentOverlayPointer* overlay = nullptr;
};

TEST_F(ComponentOverlayPointerTest, AVisibleTargetGetsTheArrowAboveItPointingDown) {
  targetObject->Tf().SetPosition({1.0f, 0.0f, 20.0f});
  w.Frames(60);
  // The arrow is expected over the target's point raised by the elevation in world space, not by a
  // fixed number of pixels.
  const Vec3 lifted =
      camera::WorldToScreenPoint(*w.cameraService->Camera(), Vec3(1.0f, overlay->elevation, 20.0f));
  EXPECT_NEAR(overlay->ScreenPosition().x, lifted.x, 0.5f);
  EXPECT_NEAR(overlay->ScreenPosition().y, lifted.y, 0.5f);
  EXPECT_NEAR(ArrowUp().x, 0.0f, 1e-3f);
  EXPECT_NEAR(ArrowUp().y, -1.0f, 1e-3f);
}

TEST_F(ComponentOverlayPointerTest, ATargetBehindTheCameraIsShownOnTheOppositeEdgePointingOut) {
  const engine::Transform& eye = w.cameraObject->Tf();
  // With the camera at the origin looking along +z this is (10, 0, -0.5): far to the right and
  // slightly behind. Dividing by the negative depth flips the sign of x, so the raw projection
  // falls off the left edge, which the two assertions below confirm before the overlay is judged.
  const Vec3 behind = eye.Position() + eye.Right() * 10.0f - eye.Forward() * 0.5f;
  targetObject->Tf().SetPosition(behind);
  const Vec3 projected = camera::WorldToScreenPoint(*w.cameraService->Camera(), behind);
  ASSERT_LT(projected.z, 0.0f);
  ASSERT_LT(projected.x, 0.0f) << "behind the camera the projection lands on the wrong side";
  w.Frames(60);

  const Vec2 at = overlay->ScreenPosition();
  EXPECT_NEAR(at.x, Width() - overlay->paddingX, 0.5f) << "on the side the target really is";
  EXPECT_GE(at.y, overlay->paddingY - 0.5f);
  EXPECT_LE(at.y, Height() - overlay->paddingY + 0.5f);
  // Outward from the centre, toward the side the target is on.
  const Vec2 outward = at - Vec2(Width(), Height()) * 0.5f;
  EXPECT_GT(glm::dot(ArrowUp(), glm::normalize(outward)), 0.0f);
  // The up vector has unit length, so x above 0.5 keeps the arrow within 60 degrees of pointing
  // straight right.
  EXPECT_GT(ArrowUp().x, 0.5f);
}

TEST_F(ComponentOverlayPointerTest, HiddenWhileAFullScreenWindowIsVisible) {
  w.Frames(1);
  EXPECT_TRUE(element->ActiveSelf()) << "no window registered counts as none visible";
  FakeLevelsMap& map = w.world->CreateObject("Map").AddComponent<FakeLevelsMap>();
  auto& slot = core::dependency_management::KelLocator::Single<ILevelsMapWindow>();
  slot.Attach(engine::Handle<ILevelsMapWindow>(&map));
  map.visible.SetValue(true);
  // No frame runs between the change and this check, so the overlay has to react to the value
  // itself. That also lets it come back while its own element is inactive.
  EXPECT_FALSE(element->ActiveSelf());
  map.visible.SetValue(false);
  EXPECT_TRUE(element->ActiveSelf());
  map.visible.SetValue(true);
  // Detached while its flag is still true: the overlay must drop the window's last state instead
  // of staying hidden by it.
  slot.Detach(engine::Handle<ILevelsMapWindow>(&map));
  EXPECT_TRUE(element->ActiveSelf()) << "a window that went away covers nothing";
}

}  // namespace
}  // namespace modules::joystick::testing
