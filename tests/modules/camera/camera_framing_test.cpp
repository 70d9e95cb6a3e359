#include <gtest/gtest.h>

#include <string>

#include "engine/presentation/mesh_renderer.h"
#include "modules/camera/camera_framing.h"
#include "modules/camera/camera_projection.h"
#include "tests/modules/camera/camera_fixture.h"

namespace modules::camera::testing {
namespace {

// A venue seen from above at a slant: the character's state looks down at 60 degrees and
// frames the stations built under "Built".
class CameraFramingTest : public CameraFixture {
 protected:
  CameraFramingTest() {
    camera->SetFieldOfView(50.0f);
    built = &world.CreateObject("Built");
    character = &world.CreateObject("character");
    engine::GameObject& follow = world.CreateObject("follow", character);
    follow.Tf().SetEulerAngles({60.0f, 0.0f, 0.0f});
    state = &follow.AddComponent<CameraState>();
    state->distance = 8.0f;
    framing = &follow.AddComponent<CameraFraming>();
    framing->built = {engine::Handle<engine::GameObject>(built)};
    framing->deadZone = {3.0f, 3.0f};
    framing->maxZoom = 3.0f;
  }

  // A station: a box of `size` on the floor at `at`.
  engine::GameObject& Build(engine::Vec3 at, engine::Vec3 size = {1.0f, 1.0f, 1.0f}) {
    engine::GameObject& station = world.CreateObject("station", built);
    station.Tf().SetPosition(at);
    station.Tf().SetLocalScale(size);
    station.AddComponent<engine::MeshRenderer>();
    return station;
  }

  // Lets the camera settle on the state.
  void Settle() {
    state->Warp();
    Frames(CameraFraming::kRefreshFrames + 1);
    Frames(600);
  }

  // Whether the camera shows the point inside the part of the screen the framing fills.
  bool Shows(engine::Vec3 point) const {
    const engine::Vec3 v = camera->WorldToViewportPoint(point);
    return v.z > 0.0f && v.x >= CameraFraming::kFitMinX - 1e-3f &&
           v.x <= CameraFraming::kFitMaxX + 1e-3f && v.y >= CameraFraming::kFitMinY - 1e-3f &&
           v.y <= CameraFraming::kFitMaxY + 1e-3f;
  }

  float CameraDistance() const {
    return glm::distance(cameraObject->Tf().Position(), framing->Built().Center());
  }

  engine::GameObject* built = nullptr;
  engine::GameObject* character = nullptr;
  CameraState* state = nullptr;
  CameraFraming* framing = nullptr;
};

TEST_F(CameraFramingTest, EveryBuiltStationIsInThePictureAndBuildingMoreBacksTheCameraOff) {
  Build({-2.0f, 0.5f, 0.0f});
  Build({2.0f, 0.5f, 2.0f});
  Settle();
  EXPECT_TRUE(Shows({-2.5f, 0.0f, -0.5f}));
  EXPECT_TRUE(Shows({2.5f, 1.0f, 2.5f}));
  const float before = CameraDistance();

  // A wide station far off to the side: the camera backs off until it fits too.
  Build({6.0f, 0.5f, 6.0f}, {2.0f, 1.0f, 2.0f});
  Settle();
  EXPECT_GT(CameraDistance(), before * 1.3f);
  for (const engine::Vec3 corner :
       {engine::Vec3(-2.5f, 0.0f, -0.5f), engine::Vec3(7.0f, 1.0f, 7.0f),
        engine::Vec3(7.0f, 0.0f, -0.5f), engine::Vec3(-2.5f, 1.0f, 7.0f)}) {
    EXPECT_TRUE(Shows(corner)) << corner.x << ", " << corner.z;
  }
}

TEST_F(CameraFramingTest, AHiddenStationIsNotFramed) {
  Build({0.0f, 0.5f, 0.0f});
  engine::GameObject& later = Build({9.0f, 0.5f, 9.0f});
  later.SetActive(false);
  Settle();
  EXPECT_NEAR(framing->Built().Center().x, 0.0f, 1e-3f);
  EXPECT_FALSE(Shows({9.0f, 0.5f, 9.0f}));
}

TEST_F(CameraFramingTest, TheCharacterStaysInViewWhenItWalksFarFromTheBuiltVenue) {
  Build({0.0f, 0.5f, 0.0f});
  Settle();
  // Within the dead zone the picture holds still.
  const engine::Vec3 held = cameraObject->Tf().Position();
  character->Tf().SetPosition({1.0f, 0.0f, 0.5f});
  Frames(120);
  EXPECT_LT(glm::distance(cameraObject->Tf().Position(), held), 0.05f);

  character->Tf().SetPosition({12.0f, 0.0f, -10.0f});
  Frames(600);
  EXPECT_TRUE(Shows({12.0f, 0.5f, -10.0f}));
}

TEST_F(CameraFramingTest, ZoomAreasStillPullTheCameraIn) {
  Build({-2.0f, 0.5f, 0.0f});
  Build({2.0f, 0.5f, 2.0f});
  Settle();
  const float framed = CameraDistance();
  AddZoomArea(0.5f, engine::Vec3(0.0f), 4.0f);
  Frames(600);
  EXPECT_LT(CameraDistance(), framed * 0.75f);
}

struct BuiltChange {
  const char* name;
  // On stations `a`, a unit box at the origin, and `b`, one four units along x.
  void (*apply)(engine::World& world, engine::GameObject& built, engine::GameObject& a,
                engine::GameObject& b);
  float minX;
  float maxX;
};

class CameraFramingChangeTest : public CameraFramingTest,
                                public ::testing::WithParamInterface<BuiltChange> {};

// The built parts are measured again only when something of what was measured changed:
// each change alone must show in the next measurement.
TEST_P(CameraFramingChangeTest, TheBuiltBoxFollowsEachChangeOfWhatItMeasured) {
  engine::GameObject& a = Build({0.0f, 0.5f, 0.0f});
  engine::GameObject& b = Build({4.0f, 0.5f, 0.0f});
  Settle();
  EXPECT_NEAR(framing->Built().Min().x + framing->margin, -0.5f, 1e-4f);
  EXPECT_NEAR(framing->Built().Max().x - framing->margin, 4.5f, 1e-4f);
  GetParam().apply(world, *built, a, b);
  Frames(CameraFraming::kRefreshFrames + 1);
  EXPECT_NEAR(framing->Built().Min().x + framing->margin, GetParam().minX, 1e-4f);
  EXPECT_NEAR(framing->Built().Max().x - framing->margin, GetParam().maxX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraFramingChangeTest,
    ::testing::Values(BuiltChange{"Moved",
                                  [](engine::World&, engine::GameObject&, engine::GameObject& a,
                                     engine::GameObject&) {
                                    a.Tf().SetPosition({-2.0f, 0.5f, 0.0f});
                                  },
                                  -2.5f, 4.5f},
                      BuiltChange{"Scaled",
                                  [](engine::World&, engine::GameObject&, engine::GameObject& a,
                                     engine::GameObject&) {
                                    a.Tf().SetLocalScale({3.0f, 1.0f, 1.0f});
                                  },
                                  -1.5f, 4.5f},
                      BuiltChange{"PartsMoved",
                                  [](engine::World&, engine::GameObject& built, engine::GameObject&,
                                     engine::GameObject&) {
                                    built.Tf().SetPosition({1.0f, 0.0f, 0.0f});
                                  },
                                  0.5f, 5.5f},
                      BuiltChange{"Hidden",
                                  [](engine::World&, engine::GameObject&, engine::GameObject&,
                                     engine::GameObject& b) { b.SetActive(false); },
                                  -0.5f, 0.5f},
                      BuiltChange{"RendererOff",
                                  [](engine::World&, engine::GameObject&, engine::GameObject&,
                                     engine::GameObject& b) {
                                    b.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
                                  },
                                  -0.5f, 0.5f},
                      BuiltChange{"TakenAway",
                                  [](engine::World&, engine::GameObject&, engine::GameObject&,
                                     engine::GameObject& b) { b.SetParent(nullptr); },
                                  -0.5f, 0.5f},
                      BuiltChange{"Destroyed",
                                  [](engine::World& world, engine::GameObject&, engine::GameObject&,
                                     engine::GameObject& b) { world.Destroy(b); },
                                  -0.5f, 0.5f},
                      BuiltChange{"GrewAPart",
                                  [](engine::World& world, engine::GameObject&, engine::GameObject&,
                                     engine::GameObject& b) {
                                    engine::GameObject& part = world.CreateObject("part", &b);
                                    part.Tf().SetPosition({8.0f, 0.5f, 0.0f});
                                    part.AddComponent<engine::MeshRenderer>();
                                  },
                                  -0.5f, 8.5f}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A room of 12 by 40 under the venue of the fixture: the framing would back off past its
// walls to fit the stations at its two ends.
class CameraFramingInRoomTest : public CameraFramingTest {
 protected:
  CameraFramingInRoomTest() {
    engine::GameObject& floor = world.CreateObject("floor");
    floor.Tf().SetPosition({0.0f, -0.5f, 0.0f});
    floor.Tf().SetLocalScale({12.0f, 1.0f, 40.0f});
    floor.AddComponent<engine::MeshRenderer>();
    framing->room = engine::Handle<engine::GameObject>(&floor);
    framing->deadZone = {2.0f, 2.0f};
    framing->roomSideTop = 0.5f;
    Build({0.0f, 0.5f, -18.0f});
    Build({0.0f, 0.5f, 18.0f});
  }

  // Where the ray through a point of the viewport meets the floor.
  engine::Vec3 FloorUnder(engine::Vec2 viewport) const {
    const engine::Vec3 eye = cameraObject->Tf().Position();
    const engine::Vec3 through = ViewportToWorldPoint(*camera, viewport, 1.0f);
    const engine::Vec3 ray = through - eye;
    return eye + ray * (eye.y / -ray.y);
  }

  // The picture shows only the room's floor: along the view below the part the far wall
  // fills, from side to side below the part the side walls hide.
  void ExpectOnlyTheRoom() const {
    for (const float row : {0.0f, framing->roomSideTop}) {
      for (const float side : {0.0f, 1.0f}) {
        const engine::Vec3 floor = FloorUnder({side, row});
        EXPECT_GE(floor.x, -6.0f - 0.05f) << side << ", " << row;
        EXPECT_LE(floor.x, 6.0f + 0.05f) << side << ", " << row;
      }
    }
    for (const float row : {0.0f, CameraFraming::kRoomTop}) {
      const engine::Vec3 floor = FloorUnder({0.5f, row});
      EXPECT_GE(floor.z, -20.0f - 0.05f) << row;
      EXPECT_LE(floor.z, 20.0f + 0.05f) << row;
    }
  }

  // The floor the picture spans from side to side where it must show only floor, and along
  // the view.
  float SeenWidth() const {
    return FloorUnder({1.0f, framing->roomSideTop}).x - FloorUnder({0.0f, framing->roomSideTop}).x;
  }
  float SeenDepth() const {
    return FloorUnder({0.5f, CameraFraming::kRoomTop}).z - FloorUnder({0.5f, 0.0f}).z;
  }
};

TEST_F(CameraFramingInRoomTest, TheCameraComesNoFartherThanTheRoomAllowsAndShowsNothingPastIt) {
  character->Tf().SetPosition({0.0f, 0.0f, -17.0f});
  Settle();
  EXPECT_TRUE(framing->HasRoom());
  ExpectOnlyTheRoom();
  // Both stations do not fit: the one beside the character does.
  EXPECT_TRUE(Shows({0.0f, 0.0f, -17.0f}));
  EXPECT_FALSE(Shows({0.0f, 0.5f, 18.0f}));
  // It comes back as far as the room lets it: here the room's width holds it.
  EXPECT_NEAR(SeenWidth(), 12.0f, 0.1f);
  EXPECT_LT(SeenDepth(), 40.0f);
  const float inRoom = CameraDistance();

  // Without the room the camera backs off to fit them.
  framing->room = {};
  Settle();
  EXPECT_GT(CameraDistance(), inRoom * 1.5f);
}

// The character comes first: by a wall the picture shows past it rather than lose it.
TEST_F(CameraFramingInRoomTest, TheCharacterStaysInThePictureInEveryCornerOfTheRoom) {
  Settle();
  for (const engine::Vec3 corner :
       {engine::Vec3(-5.5f, 0.0f, -19.5f), engine::Vec3(5.5f, 0.0f, 19.5f),
        engine::Vec3(5.5f, 0.0f, -19.5f), engine::Vec3(-5.5f, 0.0f, 19.5f)}) {
    character->Tf().SetPosition(corner);
    Frames(600);
    EXPECT_TRUE(Shows(corner)) << corner.x << ", " << corner.z;
  }
}

TEST_F(CameraFramingInRoomTest, WithinTheDeadZoneThePictureHoldsStill) {
  character->Tf().SetPosition({0.0f, 0.0f, 0.0f});
  Settle();
  const engine::Vec3 held = cameraObject->Tf().Position();
  character->Tf().SetPosition({0.0f, 0.0f, 1.5f});
  Frames(300);
  EXPECT_LT(glm::distance(cameraObject->Tf().Position(), held), 0.05f);
  // Past it the picture follows, by what the character walked beyond it.
  character->Tf().SetPosition({0.0f, 0.0f, 6.0f});
  Frames(600);
  EXPECT_NEAR(cameraObject->Tf().Position().z - held.z, 4.0f, 0.1f);
}

}  // namespace
}  // namespace modules::camera::testing
