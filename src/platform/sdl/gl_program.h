#pragma once
// The renderer's two shader programs, compiled once on first use (llvmpipe compiles each program's
// variants as they are first drawn, so two programs keep start-up short):
//  - the mesh program: lit (one directional light and ambient), unlit, the outline hull, the progress ring;
//  - the quad program: interface images and text, sprites, world text, particles, the guide mask, the ring.
#include <epoxy/gl.h>

#include <string>

namespace engine::sdl {

struct MeshProgram {
    GLuint id = 0;
    GLint mvp = -1, model = -1, normalMatrix = -1, outline = -1;
    GLint color = -1, useTexture = -1, texture = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint ring =
        -1;  // x: 1 for the ring, y: angle in degrees, z: inner radius (uv units; 0: use the texture)
};

// Mode numbers of the quad program, carried per vertex so one batch can mix them.
enum class QuadMode { Textured = 0, Text = 1, Ring = 2, Mask = 3 };

struct QuadProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1;
    GLint maskCenter = -1, maskShape = -1, maskScale = -1;  // the guide mask (see gl_program.cpp)
};

// Each returns false with the GL log in `error` when compiling or linking fails.
bool BuildMeshProgram(MeshProgram& program, std::string& error);
bool BuildQuadProgram(QuadProgram& program, std::string& error);

}  // namespace engine::sdl
