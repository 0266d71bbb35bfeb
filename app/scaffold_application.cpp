// A stand-in application until the game's own one exists: it opens the
// window and clears it every frame. Delete this file when the game's
// CreateApplication lands.
#include <GL/gl.h>

#include <new>

#include "engine/gl_application.h"

namespace {

class ScaffoldApplication : public GLApplication {
public:
    using GLApplication::GLApplication;

    bool Initialize() override {
        SetInitialized(true);
        return true;
    }
    void Deinitialize() override { SetInitialized(false); }
    void Update(DWORD) override {}
    void ProcessInput(int) override {}
    void Draw() override {
        glClearColor(20 / 255.0f, 26 / 255.0f, 41 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void Reshape(int width, int height) override { glViewport(0, 0, width, height); }
};

}  // namespace

std::unique_ptr<GLApplication> CreateApplication(const char* className) {
    return std::unique_ptr<GLApplication>(new (std::nothrow) ScaffoldApplication(className));
}
