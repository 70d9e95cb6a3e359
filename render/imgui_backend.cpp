#include "render/imgui_backend.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

int KeyIndex(SDL_Scancode code) {
  return std::clamp(static_cast<int>(code), 0, 511);
}

}  // namespace

ImGuiBackend::ImGuiBackend(const Window& window) : window_(window), gl_(window.Gl()) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.BackendPlatformName = "bistro_sdl";
  io.BackendRendererName = "bistro_gl3";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  ImGui::StyleColorsDark();

  program_ = BuildTextured2DProgram(gl_, error_);
  if (program_ == 0) return;
  uProjection_ = gl_.GetUniformLocation(program_, "uProjection");
  uTexture_ = gl_.GetUniformLocation(program_, "uTexture");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.GenBuffers(1, &ebo_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  VertexAttribute(gl_, 0, 2, sizeof(ImDrawVert), offsetof(ImDrawVert, pos));
  VertexAttribute(gl_, 1, 2, sizeof(ImDrawVert), offsetof(ImDrawVert, uv));
  VertexAttribute(gl_, 2, 4, sizeof(ImDrawVert), offsetof(ImDrawVert, col), GL_UNSIGNED_BYTE, true);
  gl_.BindVertexArray(0);

  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
}

ImGuiBackend::~ImGuiBackend() {
  if (fontTexture_ != 0) glDeleteTextures(1, &fontTexture_);
  if (vbo_ != 0) gl_.DeleteBuffers(1, &vbo_);
  if (ebo_ != 0) gl_.DeleteBuffers(1, &ebo_);
  if (vao_ != 0) gl_.DeleteVertexArrays(1, &vao_);
  if (program_ != 0) gl_.DeleteProgram(program_);
  if (context_ != nullptr) ImGui::DestroyContext(context_);
}

bool ImGuiBackend::Handle(const SDL_Event& event) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return io.WantCaptureMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (button >= 0) io.MouseDown[button] = event.type == SDL_MOUSEBUTTONDOWN;
      return io.WantCaptureMouse;
    }
    case SDL_MOUSEWHEEL:
      io.MouseWheel += static_cast<float>(event.wheel.y);
      io.MouseWheelH += static_cast<float>(event.wheel.x);
      return io.WantCaptureMouse;
    case SDL_TEXTINPUT:
      io.AddInputCharactersUTF8(event.text.text);
      return io.WantCaptureKeyboard;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      io.KeysDown[KeyIndex(event.key.keysym.scancode)] = event.type == SDL_KEYDOWN;
      const SDL_Keymod mod = SDL_GetModState();
      io.KeyShift = (mod & KMOD_SHIFT) != 0;
      io.KeyCtrl = (mod & KMOD_CTRL) != 0;
      io.KeyAlt = (mod & KMOD_ALT) != 0;
      return io.WantCaptureKeyboard;
    }
    default:
      return false;
  }
}

void ImGuiBackend::NewFrame(float deltaSeconds) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  const engine::Vec2 size = window_.WindowSize();
  const engine::Vec2 drawable = window_.DrawableSize();
  io.DisplaySize = ImVec2(size.x, size.y);
  if (size.x > 0.0f && size.y > 0.0f) {
    io.DisplayFramebufferScale = ImVec2(drawable.x / size.x, drawable.y / size.y);
  }
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  ImGui::NewFrame();
}

void ImGuiBackend::Render() {
  ContextScope scope(context_);
  ImGui::Render();
  if (const ImDrawData* data = ImGui::GetDrawData(); data != nullptr && Ok()) {
    RenderDrawData(*data);
  }
}

void ImGuiBackend::RenderDrawData(const ImDrawData& data) {
  const float fbWidth = data.DisplaySize.x * data.FramebufferScale.x;
  const float fbHeight = data.DisplaySize.y * data.FramebufferScale.y;
  if (fbWidth <= 0.0f || fbHeight <= 0.0f) return;
  glEnable(GL_BLEND);
  gl_.BlendEquation(GL_FUNC_ADD);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, static_cast<GLsizei>(fbWidth), static_cast<GLsizei>(fbHeight));
  const float l = data.DisplayPos.x;
  const float r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y;
  const float b = data.DisplayPos.y + data.DisplaySize.y;
  const float projection[16] = {
      2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
      0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
      0.0f,           1.0f};
  gl_.UseProgram(program_);
  gl_.UniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
  gl_.Uniform1i(uTexture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const ImVec2 clipOff = data.DisplayPos;
  const ImVec2 clipScale = data.FramebufferScale;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    gl_.BufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
        list->VtxBuffer.Data, GL_STREAM_DRAW);
    gl_.BufferData(
        GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
        list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback != nullptr) continue;  // the overlay installs none
      const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x;
      const float y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
      const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x;
      const float y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbHeight - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      gl_.DrawElementsBaseVertex(
          GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
          sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) *
                                        sizeof(ImDrawIdx)),
          static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
}

}  // namespace render
