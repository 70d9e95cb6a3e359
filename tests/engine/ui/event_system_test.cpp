/*
 * Sends queued pointer events through the event system and checks which objects hear them, and in
 * what order. Events wait in the world's input until Frame handles them, so a test queues phases,
 * runs a frame and then reads the journal. Handler components write to that one journal, which
 * makes the order across objects visible. A press is remembered per pointer id from down to up,
 * across frames if needed, and this decides who gets the release and whether a click follows.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

// Writes every event it hears as "kind:object" into a shared journal.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IPointerMoveHandler {
 public:
  // Must be set before the first event arrives, as Note uses it without a check.
  std::vector<std::string>* journal = nullptr;
  // Collects across gestures. Clearing the journal does not empty it.
  std::vector<engine::PointerEventData> moves;
  bool failOnDown = false;

  void OnPointerDown(const engine::PointerEventData&) override {
    // Written before the throw, so the journal shows that the handler ran even when it fails.
    Note("down");
    if (failOnDown) throw std::runtime_error("pressed badly");
  }
  void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
  void OnPointerMove(const engine::PointerEventData& e) override {
    moves.push_back(e);
    Note("move");
  }

 private:
  void Note(const char* kind) { journal->push_back(std::string(kind) + ":" + Owner().Name()); }
};

// Only hears clicks.
class ClickOnly final : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerClick(const engine::PointerEventData&) override {
    journal->push_back("click:" + Owner().Name());
  }
};

// A 1080 x 2340 screen, canvas factor 1: element rectangles are screen pixels.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest()
      : events(world.CreateObject("EventSystem").AddComponent<engine::EventSystem>()) {}

  engine::GameObject& Canvas(const char* name, int sortingOrder = 0) {
    engine::GameObject& o = world.CreateObject(name);
    o.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    o.AddComponent<engine::RectTransform>();
    // Presses find a canvas's graphics through its raycaster. Without an enabled one, the canvas
    // takes none.
    o.AddComponent<engine::GraphicRaycaster>();
    return o;
  }
  // A 100 x 100 image centred at `centre`, optionally with a recorder.
  engine::GameObject& Element(const char* name, engine::GameObject& parent, Vec2 centre,
                              bool record = true) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchoring to the lower left corner makes the anchored position count from the screen's
    // origin, so a centre can be given in pixels.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetAnchoredPosition(centre);
    o.AddComponent<engine::Image>();
    if (record) o.AddComponent<Recorder>().journal = &journal;
    return o;
  }
  void Pointer(PointerPhase phase, Vec2 at, int id = 0) {
    // Only queues the event. Nothing is delivered until the next frame.
    world.GetInput().QueuePointer(PointerEvent{phase, id, at});
  }
  void Tap(Vec2 at) {
    // Both phases are handled in one frame, in the order they were queued.
    Pointer(PointerPhase::kDown, at);
    Pointer(PointerPhase::kUp, at);
    world.Frame(1.0f / 60.0f);
  }

  // Declared before world, so it is capturing before the world is built and until after it is
  // destroyed.
  engine::LogCapture log;
  engine::World world;
  engine::EventSystem& events;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, TapOnAnImagePressesReleasesAndClicksIt) {
  engine::GameObject& ui = Canvas("Ui");
  Element("Button", ui, {200, 200});
  // The image covers 150 to 250 in both directions, so this point is inside it and (400, 400) is
  // outside.
  Tap({210, 190});
  EXPECT_EQ(journal, (Journal{"down:Button", "up:Button", "click:Button"}));
  journal.clear();
  Tap({400, 400});
  EXPECT_TRUE(journal.empty()) << "nothing under the pointer";
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressReleasesWithoutAClick) {
  engine::GameObject& ui = Canvas("Ui");
  Element("Button", ui, {200, 200});
  Element("Other", ui, {600, 200});
  Pointer(PointerPhase::kDown, {200, 200});
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(events.IsPointerPressed(0));
  // The release goes to the object that was pressed, not the one now under the pointer. Other
  // hears nothing, since it never had the press.
  Pointer(PointerPhase::kUp, {600, 200});
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"down:Button", "up:Button"}));
  EXPECT_FALSE(events.IsPointerPressed(0));
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePress) {
  engine::GameObject& back = Canvas("Back", 0);
  engine::GameObject& front = Canvas("Front", 5);
  Element("Low", front, {200, 200});
  Element("High", front, {220, 200});  // later sibling: drawn over Low
  Element("Under", back, {200, 200});
  // The point lies in all three images. The canvas's sorting order is compared first, then the
  // order of siblings within the canvas.
  Tap({210, 200});
  EXPECT_EQ(journal, (Journal{"down:High", "up:High", "click:High"}));
  journal.clear();
  // Below the back canvas's order of 0, so the same tap now reaches Under.
  front.GetComponent<engine::Canvas>()->SetSortingOrder(-1);
  Tap({210, 200});
  EXPECT_EQ(journal, (Journal{"down:Under", "up:Under", "click:Under"}));
}

TEST_F(EventSystemTest, CanvasesOfOneSortingOrderStackInHierarchyOrderWhenEverTheyWoke) {
  engine::GameObject& first = Canvas("First");
  engine::GameObject& second = Canvas("Second");
  Element("Under", first, {200, 200});
  Element("Over", second, {200, 200});
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"down:Over", "up:Over", "click:Over"}));
  journal.clear();
  // Woken again, the first canvas stays below the one after it in the hierarchy.
  first.SetActive(false);
  first.SetActive(true);
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"down:Over", "up:Over", "click:Over"}));
  journal.clear();
  second.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"down:Under", "up:Under", "click:Under"}))
      << "a canvas whose raycaster is off takes no press";
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhoHearsThePress) {
  engine::GameObject& ui = Canvas("Ui");
  Element("Below", ui, {200, 200});
  // Created after Below under the same parent, so the window's content is drawn over it.
  engine::GameObject& window = world.CreateObject("Window", &ui);
  auto& group = window.AddComponent<engine::CanvasGroup>();
  Element("Above", window, {200, 200});

  group.SetBlocksRaycasts(false);
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"down:Below", "up:Below", "click:Below"})) << "rays pass through";
  journal.clear();

  group.SetBlocksRaycasts(true);
  // Blocking and being interactable are separate. The window still stops the ray, so Below is not
  // reached, but its own handlers are not called either and no press is recorded.
  group.SetInteractable(false);
  Tap({200, 200});
  EXPECT_TRUE(journal.empty()) << "a locked window blocks the press and takes none";
  EXPECT_FALSE(events.IsPointerPressed(0));
}

TEST_F(EventSystemTest, HandlersOnAnAncestorHearTheGraphicBelowThem) {
  engine::GameObject& ui = Canvas("Ui");
  engine::GameObject& button = world.CreateObject("Button", &ui);
  // The button has no graphic to hit. The icon takes the hit, and the handler is then looked for
  // up its ancestors.
  button.AddComponent<ClickOnly>().journal = &journal;
  Element("Icon", button, {200, 200}, false);
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"click:Button"}));
}

TEST_F(EventSystemTest, DraggingAMoveHandlerCancelsTheClick) {
  engine::GameObject& ui = Canvas("Ui");
  engine::GameObject& pad = Element("Pad", ui, {200, 200});
  // Now covers 0 to 400, so the pointer stays on the pad during both gestures and just the
  // distance moved can make the difference.
  pad.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
  Pointer(PointerPhase::kDown, {200, 200});
  Pointer(PointerPhase::kMove, {205, 200});
  Pointer(PointerPhase::kUp, {205, 200});
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"down:Pad", "move:Pad", "up:Pad", "click:Pad"}))
      << "a wobble within the threshold still clicks";
  journal.clear();

  Pointer(PointerPhase::kDown, {200, 200});
  Pointer(PointerPhase::kMove, {230, 200});
  // Coming back to the starting point does not bring the click back. Once the 30 pixel move has
  // passed the threshold, the gesture stays a drag.
  Pointer(PointerPhase::kMove, {200, 200});
  Pointer(PointerPhase::kUp, {200, 200});
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"down:Pad", "move:Pad", "move:Pad", "up:Pad"}));
  const auto& moves = pad.GetComponent<Recorder>()->moves;
  // The first entry is the wobble from the earlier gesture, so the drag's moves are at 1 and 2.
  // The press position stays fixed, while delta is measured from the previous event: 200 - 230 =
  // -30.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[1].position, Vec2(230, 200));
  EXPECT_EQ(moves[1].pressPosition, Vec2(200, 200));
  EXPECT_EQ(moves[2].delta, Vec2(-30, 0));
}

TEST_F(EventSystemTest, PointersArePressedIndependently) {
  engine::GameObject& ui = Canvas("Ui");
  Element("Left", ui, {200, 200});
  Element("Right", ui, {600, 200});
  // The second pointer's whole press lies inside the first one's. Each release must find the
  // target of its own id, and its click follows at once.
  Pointer(PointerPhase::kDown, {200, 200}, 0);
  Pointer(PointerPhase::kDown, {600, 200}, 1);
  Pointer(PointerPhase::kUp, {600, 200}, 1);
  Pointer(PointerPhase::kUp, {200, 200}, 0);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"down:Left", "down:Right", "up:Right", "click:Right", "up:Left",
                              "click:Left"}));
}

TEST_F(EventSystemTest, AFailingHandlerIsReportedAndTheEventGoesOn) {
  engine::GameObject& ui = Canvas("Ui");
  engine::GameObject& button = Element("Button", ui, {200, 200});
  // The exception is thrown while handling the press. It must neither leave Frame nor cost the
  // button its release and click.
  button.GetComponent<Recorder>()->failOnDown = true;
  Tap({200, 200});
  EXPECT_EQ(journal, (Journal{"down:Button", "up:Button", "click:Button"}));
  EXPECT_EQ(
      log.Count(engine::LogLevel::kError, "Pointer handler raised an exception:\npressed badly"),
      1);
}

TEST_F(EventSystemTest, AHandlerDestroyedDuringThePressIsNotCalled) {
  engine::GameObject& ui = Canvas("Ui");
  engine::GameObject& button = Element("Button", ui, {200, 200});
  Pointer(PointerPhase::kDown, {200, 200});
  world.Frame(1.0f / 60.0f);
  // The event system still holds a press on this object when it goes. The release must then call
  // nobody, yet still clear the pointer's pressed state.
  world.DestroyImmediate(button);
  Pointer(PointerPhase::kUp, {200, 200});
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(journal, (Journal{"down:Button"}));
  EXPECT_FALSE(events.IsPointerPressed(0));
}

}  // namespace
