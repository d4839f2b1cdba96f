/*
 * Makes a hidden window, then on a second thread a context for it that compiles one tiny vertex
 * shader and is deleted again.
 */
#include "platform/sdl/sdl_compiler_warm_up.h"

#include <SDL.h>

#include <string>

#include "platform/gl/gl_api.h"

namespace engine::sdl {

SdlCompilerWarmUp::SdlCompilerWarmUp() {
    m_window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) return;  // the window's context sets the compiler up itself
    m_thread = std::thread([window = m_window] {
        // Creating the context also makes it current on this thread, which the gl calls below
        // need.
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) return;
        const std::string source =
            std::string(gl::kShaderPreamble) + "void main() { gl_Position = vec4(0.0); }\n";
        const char* text = source.c_str();
        const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);  // waits for a compiler that defers the work
        glDeleteShader(shader);
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    });
}

SdlCompilerWarmUp::~SdlCompilerWarmUp() {
    // The thread uses the window until it ends, so the join comes first; without a window no
    // thread was started.
    if (m_thread.joinable()) m_thread.join();
    if (m_window) SDL_DestroyWindow(m_window);
}

}  // namespace engine::sdl
