#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "render/gl_api.h"

namespace render {

// The game's window with its OpenGL 3.3 core context; closing it on destruction.
class Window {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 1170;

  // Nothing, with the reason in `error`, when there is no display or no GL 3.3.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  SDL_GLContext GlContext() const { return context_; }
  const GlApi& Gl() const { return gl_; }
  // Window units (what mouse events use) and drawable pixels.
  engine::Vec2 WindowSize() const;
  engine::Vec2 DrawableSize() const;
  // 0 swaps as fast as possible, 1 waits for the display; false when the driver refuses.
  bool SetSwapInterval(int interval);
  void Swap();

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  GlApi gl_;
};

// Writes the picture of the drawable (before it is swapped) as a PNG; false with the
// reason in `error`.
bool WriteScreenshot(const std::string& file, int width, int height, std::string& error);

}  // namespace render
