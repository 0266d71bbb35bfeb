/*
 * Looks up, once, the framebuffer, occlusion-query and rasterizer-discard support that the current
 * context's version and extension list promise. Load tries each group's unsuffixed names first and
 * its suffixed names second, and publishes a group only when every one of its entry points was
 * found. GLFunctions keeps that result for the rest of the run.
 */
#include "engine/gl_functions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/window.h"

namespace {

// Versions compare major first: 2.1 against 3.0 is false, 3.0 and 4.6 are true, and 1.5 meets 1.5.
bool AtLeast(int major, int minor, int wantMajor, int wantMinor) {
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

bool HasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) return false;
    const std::size_t length = std::strlen(name);
    // A hit counts only as a whole space-separated name; searching on from at + 1 skips a longer
    // name that merely starts with `name`, such as one followed by an underscore.
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// Looks every name up with the suffix; true when all were found.
template <class Function>
bool Find(Function& function, const char* name, const char* suffix) {
    const std::string full = std::string(name) + suffix;
    // A null address means the name is missing, and the && chains in the callers stop at the first
    // such name.
    function = reinterpret_cast<Function>(wglGetProcAddress(full.c_str()));
    return function != nullptr;
}

bool LoadFramebuffers(CCGLFunctions::Framebuffers& f, const char* suffix) {
    return Find(f.genFramebuffers, "glGenFramebuffers", suffix) &&
           Find(f.deleteFramebuffers, "glDeleteFramebuffers", suffix) &&
           Find(f.bindFramebuffer, "glBindFramebuffer", suffix) &&
           Find(f.framebufferTexture2D, "glFramebufferTexture2D", suffix) &&
           Find(f.checkFramebufferStatus, "glCheckFramebufferStatus", suffix) &&
           Find(f.blitFramebuffer, "glBlitFramebuffer", suffix);
}

bool LoadQueries(CCGLFunctions::Queries& q, const char* suffix) {
    return Find(q.genQueries, "glGenQueries", suffix) &&
           Find(q.deleteQueries, "glDeleteQueries", suffix) &&
           Find(q.beginQuery, "glBeginQuery", suffix) && Find(q.endQuery, "glEndQuery", suffix) &&
           Find(q.getQueryObjectuiv, "glGetQueryObjectuiv", suffix);
}

CCGLFunctions Load() {
    CCGLFunctions functions;
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A version string that does not start with major.minor ("4.6.0" gives 4 and 6) leaves every
    // group null.
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return functions;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    // Static so the pointer published below stays valid for the whole run.
    static CCGLFunctions::Framebuffers framebuffers;
    const bool core =
        AtLeast(major, minor, 3, 0) || HasExtension(extensions, "GL_ARB_framebuffer_object");
    const bool ext = HasExtension(extensions, "GL_EXT_framebuffer_object") &&
                     HasExtension(extensions, "GL_EXT_framebuffer_blit");
    if ((core && LoadFramebuffers(framebuffers, "")) ||
        (ext && LoadFramebuffers(framebuffers, "EXT"))) {
        functions.framebuffers = &framebuffers;
    }

    functions.rasterizerDiscard =
        AtLeast(major, minor, 3, 0) || HasExtension(extensions, "GL_EXT_transform_feedback");

    static CCGLFunctions::Queries queries;
    if ((AtLeast(major, minor, 1, 5) && LoadQueries(queries, "")) ||
        (HasExtension(extensions, "GL_ARB_occlusion_query") && LoadQueries(queries, "ARB"))) {
        functions.queries = &queries;
    }
    return functions;
}

}  // namespace

const CCGLFunctions& GLFunctions() {
    static const CCGLFunctions functions = Load();
    return functions;
}

// The capability is asked about only when the context knows it; otherwise glIsEnabled would raise
// an invalid-enum error.
bool RasterizerDiscards() {
    return GLFunctions().rasterizerDiscard && glIsEnabled(GL_RASTERIZER_DISCARD) == GL_TRUE;
}
