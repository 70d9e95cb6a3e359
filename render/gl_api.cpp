#include "render/gl_api.h"

#include <SDL2/SDL_video.h>

namespace render {

bool GlApi::Load(std::string& error) {
#define BISTRO_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (name == nullptr) {                                            \
    error = "OpenGL function gl" #name " is missing";               \
    return false;                                                   \
  }
  BISTRO_GL_FUNCTIONS(BISTRO_GL_LOAD)
#undef BISTRO_GL_LOAD
  return true;
}

namespace {

GLuint Compile(const GlApi& gl, GLenum kind, const char* source, std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const GlApi& gl, const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
  if (vs == 0) return 0;
  const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, error);
  if (fs == 0) {
    gl.DeleteShader(vs);
    return 0;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace render
