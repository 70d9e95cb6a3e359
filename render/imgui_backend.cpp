/*
 * Runs a Dear ImGui overlay in a context of its own, fed by SDL events and drawn with OpenGL 3.
 * The constructor starts the SDL2 half, then the OpenGL half; a failure of either sets error_,
 * after which Handle, NewFrame and Render do nothing. Widgets are declared between NewFrame and
 * Render, and a ContextScope makes the context current inside each of these calls.
 */
#include "render/imgui_backend.h"

#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include "render/window.h"

namespace render {

namespace {

// The overlay's own context stays current only while this backend works with it.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

bool IsMouse(const SDL_Event& event) {
  return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
}

bool IsKeyboard(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

}  // namespace

ImGuiBackend::ImGuiBackend(const Window& window) {
  IMGUI_CHECKVERSION();
  // CreateContext leaves the new context current when there was none before; the scope then puts
  // this same one back, so it stays current between calls.
  context_ = ImGui::CreateContext();
  ContextScope scope(context_);
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  platformReady_ = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
  if (!platformReady_) {
    error_ = "the SDL2 backend of Dear ImGui did not start";
    return;
  }
  rendererReady_ = ImGui_ImplOpenGL3_Init("#version 330");
  if (!rendererReady_) error_ = "the OpenGL 3 backend of Dear ImGui did not start";
}

ImGuiBackend::~ImGuiBackend() {
  if (context_ == nullptr) return;
  {
    // The halves shut down in reverse order with their context current, each only if it started.
    // The block ends the scope before the context is destroyed.
    ContextScope scope(context_);
    if (rendererReady_) ImGui_ImplOpenGL3_Shutdown();
    if (platformReady_) ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(context_);
}

bool ImGuiBackend::Handle(const SDL_Event& event) {
  if (!Ok()) return false;
  ContextScope scope(context_);
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  // A key pressed while the overlay wants only the mouse gives false.
  return (IsMouse(event) && io.WantCaptureMouse) || (IsKeyboard(event) && io.WantCaptureKeyboard);
}

void ImGuiBackend::NewFrame() {
  if (!Ok()) return;
  ContextScope scope(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiBackend::Render() {
  if (!Ok()) return;
  ContextScope scope(context_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render
