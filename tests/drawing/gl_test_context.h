#pragma once
// A real OpenGL context for pixel tests and benchmarks: one hidden 1024 x 768
// window with a compatibility context, made once per process, and the
// renderer created for it. SDL's offscreen driver is used unless the
// environment already names a video driver (set SDL_VIDEODRIVER=x11 to run
// under a display instead).
#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/renderer.h"

namespace qvtest {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// Empty on success, else why no context could be made.
inline const std::string& EnsureGLContext() {
    static const std::string failure = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return std::string("SDL_Init: ") + SDL_GetError();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window = SDL_CreateWindow("drawing test", 0, 0, kScreenWidth, kScreenHeight,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            return std::string("SDL_CreateWindow: ") + SDL_GetError();
        }
        if (SDL_GL_CreateContext(window) == nullptr) {
            return std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        }
        CCRenderer::CreateInstance(kScreenWidth, kScreenHeight);
        return std::string();
    }();
    return failure;
}

struct Rgba {
    int r, g, b, a;
};

// The pixel whose lower-left corner is (x, y) in the renderer's centred frame.
inline Rgba ReadPixel(int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadPixels(x + kScreenWidth / 2, y + kScreenHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(const Rgba& got, int r, int g, int b, int tolerance = 2) {
    return std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
           std::abs(got.b - b) <= tolerance;
}

}  // namespace qvtest
