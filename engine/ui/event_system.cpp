/*
 * Turns the frame's pointer events into calls on handler components. OnUpdate copies the input's
 * events and gives them in order to Process, which picks Down, Move or Up; these share `presses_`,
 * the pointers now held down. Down finds the top graphic through InteractableTop and RaycastAll
 * and stores the handler objects as handles, and Move and Up work from that stored press, ignoring
 * a pointer that has none. Handlers can feed events back in, so each step brings `presses_` up to
 * date before it sends its own event.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <exception>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/world/world.h"

namespace engine {

namespace {

// The handlers of one object, looked up without calling anyone: one list serves them all.
template <class H>
std::vector<H*>& HandlersOn(const GameObject& object) {
  // Each lookup for the same H on this thread empties and refills this list, so the returned
  // reference holds good only until the next one. Send copies the list into handles before it
  // calls a handler that could lead back here.
  static thread_local std::vector<H*> handlers;
  handlers.clear();
  object.GetComponents<H>(handlers);
  return handlers;
}

// The handler interfaces are not components themselves, so the enabled state is reached by a cast
// across to Component. A handler that is not a component never counts.
template <class H>
bool HasLiveHandler(const GameObject& object) {
  const std::vector<H*>& handlers = HandlersOn<H>(object);
  return std::any_of(handlers.begin(), handlers.end(), [](H* h) {
    const auto* component = dynamic_cast<const Component*>(h);
    return component != nullptr && component->IsActiveAndEnabled();
  });
}

// The object itself or its nearest ancestor with an enabled handler of kind H.
template <class H>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* o = from; o != nullptr; o = o->Parent()) {
    if (HasLiveHandler<H>(*o)) return o;
  }
  return nullptr;
}

// Calls every enabled handler of kind H on `object`. A handler that fails is reported
// and the others still hear of the event. They are all taken before the first is called,
// which may add or remove components; an object has a few, held without the heap.
template <class H, class Call>
void Send(GameObject* object, Call call) {
  if (object == nullptr) return;
  constexpr std::size_t kHeld = 8;
  std::array<Handle<Component>, kHeld> held;
  std::vector<Handle<Component>> more;
  std::size_t count = 0;
  // The first eight handlers go into the fixed array and any beyond that into the vector: the
  // ninth, with count 8, becomes more[0].
  for (H* h : HandlersOn<H>(*object)) {
    auto* component = dynamic_cast<Component*>(h);
    if (component == nullptr) continue;
    if (count < kHeld) {
      held[count] = Handle<Component>(component);
    } else {
      more.emplace_back(component);
    }
    ++count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = (i < kHeld ? held[i] : more[i - kHeld]).Get();
    // Checked just before each call and not while collecting, because an earlier handler may have
    // destroyed or disabled this one.
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<H*>(component));
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Pointer handler raised an exception:\n{}", e.what()),
                 component->Owner().Path());
    }
  }
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Vec2& screenPoint) const {
  std::vector<Graphic*> hits;
  RaycastAll(screenPoint, hits);
  return hits;
}

namespace {

// Appends the place of `component` in a depth-first walk of the world's `roots`: the
// root's index, each child's index on the way down, then -1 and the component's index, so
// that an object's components come before its children. False when it lies under no
// root the world still keeps.
bool AppendPlace(const Component& component, const std::vector<GameObject*>& roots,
                 std::vector<int>& places) {
  // Entries of earlier components stay in front of `start`; the reversal and the undo below touch
  // only what this call added.
  const std::size_t start = places.size();
  const GameObject& owner = component.Owner();
  std::size_t index = 0;
  while (index < owner.ComponentCount() && &owner.ComponentAt(index) != &component) ++index;
  // The path is gathered from the component up to the root and reversed at the end. Component 1 on
  // the second child of root 0 is pushed as 1, -1, 1, 0 and ends as 0, 1, -1, 1.
  places.push_back(static_cast<int>(index));
  places.push_back(-1);
  const GameObject* at = &owner;
  for (const GameObject* parent = at->Parent(); parent != nullptr; parent = at->Parent()) {
    std::size_t child = 0;
    while (child < parent->ChildCount() && &parent->Child(child) != at) ++child;
    places.push_back(static_cast<int>(child));
    at = parent;
  }
  const auto root = std::find(roots.begin(), roots.end(), at);
  // The topmost ancestor is not among the roots: the partial path is taken off again so that
  // `places_` holds only paths that `placed_` refers to.
  if (root == roots.end()) {
    places.resize(start);
    return false;
  }
  places.push_back(static_cast<int>(root - roots.begin()));
  std::reverse(places.begin() + static_cast<std::ptrdiff_t>(start), places.end());
  return true;
}

}  // namespace

void EventSystem::RaycastersInHierarchyOrder() const {
  GetWorld().Roots(roots_);
  places_.clear();
  placed_.clear();
  // The live list is in the order of enabling, which says nothing about drawing order, so each
  // raycaster gets a path to sort by. Offsets into `places_` are stored instead of pointers, since
  // the vector may move as it grows.
  for (const GraphicRaycaster* raycaster : GraphicRaycaster::Live(GetWorld())) {
    const std::size_t first = places_.size();
    if (AppendPlace(*raycaster, roots_, places_)) {
      placed_.push_back(PlacedRaycaster{raycaster, first, places_.size() - first});
    }
  }
  // Comparing paths number by number gives the depth-first order: 0, -1, 2 (a component on the
  // root) comes before 0, 0, -1, 0 (one on its first child), because -1 is below every child
  // index.
  std::sort(
      placed_.begin(), placed_.end(), [this](const PlacedRaycaster& a, const PlacedRaycaster& b) {
        const auto at = places_.begin();
        return std::lexicographical_compare(at + static_cast<std::ptrdiff_t>(a.first),
                                            at + static_cast<std::ptrdiff_t>(a.first + a.count),
                                            at + static_cast<std::ptrdiff_t>(b.first),
                                            at + static_cast<std::ptrdiff_t>(b.first + b.count));
      });
}

void EventSystem::RaycastAll(const Vec2& screenPoint, std::vector<Graphic*>& hits) const {
  hits.clear();
  RaycastersInHierarchyOrder();
  std::vector<OrderedRaycaster>& ordered = ordered_;
  ordered.clear();
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const GraphicRaycaster* raycaster = placed_[i].raycaster;
    const Canvas* canvas = raycaster->Owner().GetComponent<Canvas>();
    if (canvas == nullptr || !raycaster->IsActiveAndEnabled()) continue;
    // Mode and sorting order are read from the root canvas, so a nested canvas is ranked by its
    // root's settings and then by its own place in the hierarchy.
    const Canvas& root = canvas->RootCanvas();
    ordered.push_back(OrderedRaycaster{raycaster,
                                       root.GetRenderMode() == RenderMode::kScreenSpaceOverlay,
                                       root.SortingOrder(), i});
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const OrderedRaycaster& a, const OrderedRaycaster& b) {
              if (a.overlay != b.overlay) return a.overlay;
              if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
              // The larger index is later in the hierarchy and so on top. Indices are unique,
              // which leaves no ties for the sort to settle arbitrarily.
              return a.index > b.index;
            });
  // Each raycaster appends its own hits, top first, so going through the canvases from the top
  // keeps the whole list in that order.
  for (const OrderedRaycaster& r : ordered) r.raycaster->Raycast(screenPoint, hits);
}

GameObject* EventSystem::InteractableTop(const Vec2& screenPoint, bool& blocked) const {
  std::vector<Graphic*>& hits = hits_;
  RaycastAll(screenPoint, hits);
  // Set before the group check: a graphic in a locked group yields no object but still counts as
  // hit.
  blocked = !hits.empty();
  if (hits.empty()) return nullptr;
  GameObject& top = hits.front()->Owner();
  return CanvasGroup::EffectiveInteractable(top) ? &top : nullptr;
}

void EventSystem::OnUpdate() {
  // A handler may queue more input; this frame's list is copied first.
  events_ = GetWorld().GetInput().PointerEvents();
  for (const PointerEvent& event : events_) {
    // Checked before each event because a handler may disable the system, and the rest of the
    // frame's events are then dropped.
    if (!IsActiveAndEnabled()) return;
    Process(event);
  }
}

void EventSystem::Process(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::kDown:
      Down(event);
      return;
    case PointerPhase::kMove:
      Move(event);
      return;
    case PointerPhase::kUp:
      Up(event);
      return;
  }
}

const EventSystem::Press* EventSystem::FindPress(int pointerId) const {
  for (const Press& p : presses_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  for (Press& p : presses_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

bool EventSystem::IsPressOnCanvas(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press != nullptr && press->onCanvas;
}

void EventSystem::Down(const PointerEvent& event) {
  // A press whose release never came ends here, without a click.
  if (Press* stale = FindPress(event.pointerId)) {
    // Cleared first so that Up calls the up handlers but stops before the click. The last known
    // position is passed on, which makes the reported movement zero.
    stale->eligibleForClick = false;
    Up(PointerEvent{PointerPhase::kUp, event.pointerId, stale->lastPosition});
  }
  bool blocked = false;
  GameObject* top = InteractableTop(event.position, blocked);
  // The press is recorded even when nothing was hit or the top graphic is locked; the handler
  // handles are then empty, and `onCanvas` tells the two cases apart.
  Press press;
  press.pointerId = event.pointerId;
  press.pressPosition = event.position;
  press.lastPosition = event.position;
  press.onCanvas = blocked;
  press.up = Handle<GameObject>(FindHandlerObject<IPointerUpHandler>(top));
  press.click = Handle<GameObject>(FindHandlerObject<IPointerClickHandler>(top));
  press.move = Handle<GameObject>(FindHandlerObject<IPointerMoveHandler>(top));
  // Stored before the down handlers run, so that one asking about this pointer, or feeding in its
  // release, finds the press.
  presses_.push_back(press);
  const PointerEventData data{event.pointerId, event.position, event.position, Vec2(0.0f)};
  Send<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(top),
                            [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr) return;
  // Built before `lastPosition` moves on, as the movement is measured from the previous event.
  const PointerEventData data{event.pointerId, event.position, press->pressPosition,
                              event.position - press->lastPosition};
  press->lastPosition = event.position;
  GameObject* target = press->move.Get();
  // Without a move handler the distance is not looked at, so such a press can still click however
  // far it went.
  if (target == nullptr) return;
  const Vec2 offset = event.position - press->pressPosition;
  // Squared lengths save the root. An offset of (6, 8) gives 100, which is not over the limit and
  // still clicks; (7, 8) gives 113 and does not. Coming back does not restore the click.
  if (glm::dot(offset, offset) > kDragThreshold * kDragThreshold) press->eligibleForClick = false;
  // `press` may not survive the handlers (they can feed events back).
  Send<IPointerMoveHandler>(target, [&data](IPointerMoveHandler& h) { h.OnPointerMove(data); });
}

void EventSystem::Up(const PointerEvent& event) {
  const auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.pointerId == event.pointerId; });
  if (it == presses_.end()) return;
  // Copied and erased before any handler is called, so a handler that feeds in a new press of this
  // pointer does not meet the old one.
  const Press press = *it;
  presses_.erase(it);
  const PointerEventData data{event.pointerId, event.position, press.pressPosition,
                              event.position - press.lastPosition};
  Send<IPointerUpHandler>(press.up.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Resolved after the up handlers, which may have destroyed the click target.
  GameObject* pressedClick = press.click.Get();
  if (!press.eligibleForClick || pressedClick == nullptr) return;
  bool blocked = false;
  GameObject* top = InteractableTop(event.position, blocked);
  // The graphics hit may differ between press and release, say a button's label and then its
  // background; what must agree is the object with the click handler.
  if (FindHandlerObject<IPointerClickHandler>(top) != pressedClick) return;
  Send<IPointerClickHandler>(pressedClick,
                             [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
