#pragma once

#include <SDL2/SDL_events.h>

#include <string>

struct ImGuiContext;

namespace render {

class Window;

// Dear ImGui on our window, through the SDL2 and OpenGL 3 backends that come with the
// library: its own context, input from SDL events, its draw lists drawn over the frame.
class ImGuiBackend {
 public:
  explicit ImGuiBackend(const Window& window);
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // Feeds one window event; true when the overlay wants the mouse or keyboard for it.
  bool Handle(const SDL_Event& event);
  // The backend measures the frame's time itself.
  void NewFrame();
  // Ends the frame and draws it over what is on the drawable.
  void Render();

 private:
  ImGuiContext* context_ = nullptr;
  bool platformReady_ = false;
  bool rendererReady_ = false;
  std::string error_;
};

}  // namespace render
