// The SDL2 + OpenGL 3.3 backend lands here.
