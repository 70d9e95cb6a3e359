/*
 * Opens an SDL window with an OpenGL 3.3 core context, reports its sizes, swaps its buffers and
 * saves the back buffer as a PNG. Open builds the Window step by step, and on a failure returns
 * null with the reason in error, leaving the destructor to undo the steps already done. A
 * screenshot must be taken after drawing and before Swap, since the back buffer's contents are
 * undefined after a swap.
 */
#include "render/window.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace render {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  std::unique_ptr<Window> window(new Window());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("the video system cannot start: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after SDL_Init succeeds, so that the destructor calls SDL_Quit only then.
  window->sdlStarted_ = true;
  // Without a usable display SDL falls back to drawing off screen, where nobody would see
  // the game; that is only wanted when asked for by name.
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER unset, "offscreen" is refused; with it set to "offscreen", the same
  // driver is accepted.
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = "no display to open a window on";
    return nullptr;
  }
  // These must be set before the window is created, because SDL chooses its pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) {
    error = std::string("the window cannot open: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  // Loading comes last because creating the context also makes it current, and GL functions are
  // looked up through it.
  if (!window->gl_.Load(error)) return nullptr;
  return window;
}

Window::~Window() {
  // Torn down in reverse order of creation: the context belongs to the window, and both need SDL
  // running.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

engine::Vec2 Window::WindowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 Window::DrawableSize() const {
  int w = 0;
  int h = 0;
  // On a high-DPI display this can exceed WindowSize: a window of 800 by 600 at double scale has
  // 1600 by 1200 pixels.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::SetSwapInterval(int interval) {
  // SDL takes 0 for no waiting, 1 for vertical sync and -1 for adaptive sync; false means the
  // request was refused.
  return SDL_GL_SetSwapInterval(interval) == 0;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

bool WriteScreenshot(const std::string& file, int width, int height, std::string& error) {
  // Checked before the casts below, which would turn a negative size into a huge one.
  if (width <= 0 || height <= 0) {
    error = file + ": the window has no pixels";
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run from the bottom, PNG rows from the top; the picture is opaque.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    const std::size_t from = static_cast<std::size_t>(height - 1 - y) * row;
    // With a height of 3, row 0 of the picture comes from row 2 of the read pixels.
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
    error = file + ": the screenshot cannot be written";
    return false;
  }
  return true;
}

}  // namespace render
