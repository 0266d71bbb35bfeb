#pragma once
// The few OpenGL entry points past 1.1 that the drawing uses where the context
// offers them, looked up once by name for the context current at the first
// call. Each group is null unless the context's version or extensions promise
// it; callers keep an OpenGL 1.1 way for a null group.
#include <GL/gl.h>

struct CCGLFunctions {
    // Framebuffer objects and blits between them (OpenGL 3.0,
    // ARB_framebuffer_object, or EXT_framebuffer_object with
    // EXT_framebuffer_blit: the same calls and constants).
    struct Framebuffers {
        void (*genFramebuffers)(GLsizei, GLuint*);
        void (*deleteFramebuffers)(GLsizei, const GLuint*);
        void (*bindFramebuffer)(GLenum, GLuint);
        void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint);
        GLenum (*checkFramebufferStatus)(GLenum);
        void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                GLenum);
    };
    // Occlusion queries (OpenGL 1.5 or ARB_occlusion_query).
    struct Queries {
        void (*genQueries)(GLsizei, GLuint*);
        void (*deleteQueries)(GLsizei, const GLuint*);
        void (*beginQuery)(GLenum, GLuint);
        void (*endQuery)(GLenum);
        void (*getQueryObjectuiv)(GLuint, GLenum, GLuint*);
    };

    const Framebuffers* framebuffers = nullptr;
    const Queries* queries = nullptr;
    // GL_RASTERIZER_DISCARD may be asked about (OpenGL 3.0 or
    // EXT_transform_feedback).
    bool rasterizerDiscard = false;
};

// True while GL_RASTERIZER_DISCARD is on: draws write no pixel, and neither
// should code that writes pixels past them (a blit).
bool RasterizerDiscards();

// The entry points of the current context; a context must be current.
const CCGLFunctions& GLFunctions();
