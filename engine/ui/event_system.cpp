#include "engine/ui/event_system.h"

#include <algorithm>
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

template <class H>
bool HasLiveHandler(const GameObject& object) {
  std::vector<H*> handlers;
  object.GetComponents<H>(handlers);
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
// and the others still hear of the event.
template <class H, class Call>
void Send(GameObject* object, Call call) {
  if (object == nullptr) return;
  std::vector<H*> found;
  object->GetComponents<H>(found);
  std::vector<Handle<Component>> handlers;
  for (H* h : found) {
    if (auto* component = dynamic_cast<Component*>(h)) handlers.emplace_back(component);
  }
  for (const Handle<Component>& handle : handlers) {
    Component* component = handle.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<H*>(component));
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Pointer handler raised an exception:\n{}", e.what()),
                 component->Owner().Path());
    }
  }
}

struct OrderedRaycaster {
  const GraphicRaycaster* raycaster;
  bool overlay;
  int sortingOrder;
  std::size_t index;  // place in the hierarchy
};

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Vec2& screenPoint) const {
  std::vector<GraphicRaycaster*> found;
  for (GameObject* root : GetWorld().Roots()) {
    root->GetComponentsInChildren<GraphicRaycaster>(found, false);
  }
  std::vector<OrderedRaycaster> ordered;
  ordered.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Canvas* canvas = found[i]->Owner().GetComponent<Canvas>();
    if (canvas == nullptr || !found[i]->IsActiveAndEnabled()) continue;
    const Canvas& root = canvas->RootCanvas();
    ordered.push_back(OrderedRaycaster{
        found[i], root.GetRenderMode() == RenderMode::kScreenSpaceOverlay, root.SortingOrder(), i});
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const OrderedRaycaster& a, const OrderedRaycaster& b) {
              if (a.overlay != b.overlay) return a.overlay;
              if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
              return a.index > b.index;
            });
  std::vector<Graphic*> hits;
  for (const OrderedRaycaster& r : ordered) {
    const std::vector<Graphic*> own = r.raycaster->Raycast(screenPoint);
    hits.insert(hits.end(), own.begin(), own.end());
  }
  return hits;
}

GameObject* EventSystem::InteractableTop(const Vec2& screenPoint, bool& blocked) const {
  const std::vector<Graphic*> hits = RaycastAll(screenPoint);
  blocked = !hits.empty();
  if (hits.empty()) return nullptr;
  GameObject& top = hits.front()->Owner();
  return CanvasGroup::EffectiveInteractable(top) ? &top : nullptr;
}

void EventSystem::OnUpdate() {
  // A handler may queue more input; this frame's list is copied first.
  const std::vector<PointerEvent> events = GetWorld().GetInput().PointerEvents();
  for (const PointerEvent& event : events) {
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
    stale->eligibleForClick = false;
    Up(PointerEvent{PointerPhase::kUp, event.pointerId, stale->lastPosition});
  }
  bool blocked = false;
  GameObject* top = InteractableTop(event.position, blocked);
  Press press;
  press.pointerId = event.pointerId;
  press.pressPosition = event.position;
  press.lastPosition = event.position;
  press.onCanvas = blocked;
  press.up = Handle<GameObject>(FindHandlerObject<IPointerUpHandler>(top));
  press.click = Handle<GameObject>(FindHandlerObject<IPointerClickHandler>(top));
  press.move = Handle<GameObject>(FindHandlerObject<IPointerMoveHandler>(top));
  presses_.push_back(press);
  const PointerEventData data{event.pointerId, event.position, event.position, Vec2(0.0f)};
  Send<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(top),
                            [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& event) {
  Press* press = FindPress(event.pointerId);
  if (press == nullptr) return;
  const PointerEventData data{event.pointerId, event.position, press->pressPosition,
                              event.position - press->lastPosition};
  press->lastPosition = event.position;
  GameObject* target = press->move.Get();
  if (target == nullptr) return;
  const Vec2 offset = event.position - press->pressPosition;
  if (glm::dot(offset, offset) > kDragThreshold * kDragThreshold) press->eligibleForClick = false;
  // `press` may not survive the handlers (they can feed events back).
  Send<IPointerMoveHandler>(target, [&data](IPointerMoveHandler& h) { h.OnPointerMove(data); });
}

void EventSystem::Up(const PointerEvent& event) {
  const auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.pointerId == event.pointerId; });
  if (it == presses_.end()) return;
  const Press press = *it;
  presses_.erase(it);
  const PointerEventData data{event.pointerId, event.position, press.pressPosition,
                              event.position - press.lastPosition};
  Send<IPointerUpHandler>(press.up.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* pressedClick = press.click.Get();
  if (!press.eligibleForClick || pressedClick == nullptr) return;
  bool blocked = false;
  GameObject* top = InteractableTop(event.position, blocked);
  if (FindHandlerObject<IPointerClickHandler>(top) != pressedClick) return;
  Send<IPointerClickHandler>(pressedClick,
                             [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
