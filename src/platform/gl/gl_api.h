#pragma once
// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or WebGL 2 (OpenGL ES 3.0)
// in the browser. The renderer uses only what both have; its shaders differ in their first lines alone.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Put before every shader's text: the language version, and on ES the float precision it must state.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

}  // namespace engine::gl
