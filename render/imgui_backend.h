#pragma once

#include <SDL2/SDL_events.h>

#include <string>

#include "render/gl_api.h"

struct ImDrawData;
struct ImGuiContext;

namespace render {

class Window;

// Dear ImGui on our window: its own context, mouse and key input from SDL events, and a
// small OpenGL 3.3 renderer for its draw lists.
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
  void NewFrame(float deltaSeconds);
  // Ends the frame and draws it over what is on the drawable.
  void Render();

 private:
  void RenderDrawData(const ImDrawData& data);

  const Window& window_;
  const GlApi& gl_;
  ImGuiContext* context_ = nullptr;
  std::string error_;
  GLuint program_ = 0;
  GLint uProjection_ = -1, uTexture_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLuint fontTexture_ = 0;
};

}  // namespace render
