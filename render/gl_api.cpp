/*
 * Fetches the OpenGL entry points through SDL and builds shader programs with them. Load must
 * succeed before the other functions run, since they call through the pointers it fills.
 * BuildProgram compiles both stages and links them, and each failing step frees what it made and
 * passes its log out in the error string.
 */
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

// Returns 0 on failure, which no successfully created shader has as its name, so callers test for
// that alone.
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
    // Not attached to a program yet, so nothing else would free it.
    gl.DeleteShader(vs);
    return 0;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // Attached shaders are merely marked for deletion and go away with the program.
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

namespace {

// Positions arrive in the units of uProjection; z is fixed at 0, so draw order decides what lies
// on top.
constexpr const char* kTextured2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kTextured2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

GLuint BuildTextured2DProgram(const GlApi& gl, std::string& error) {
  return BuildProgram(gl, kTextured2DVertex, kTextured2DFragment, error);
}

void VertexAttribute(const GlApi& gl, GLuint index, GLint size, std::size_t stride,
                     std::size_t offset, GLenum type, bool normalized) {
  // The pointer call also captures the buffer bound to GL_ARRAY_BUFFER, so bind the vertex array
  // and that buffer first. The byte offset travels in a pointer parameter.
  gl.EnableVertexAttribArray(index);
  gl.VertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE,
                         static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

}  // namespace render
