#include "engine/state_warm_up.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "engine/draw_recorder.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace {

// An opaque picture of the shape, white.
std::unique_ptr<CCTexture> MakeTexture(CCRenderer& renderer, CCWarmTexture shape) {
    const int side = shape == CCWarmTexture::kPowerOfTwo ? 4 : 3;
    const int width = side, height = side;
    GLuint id = 0;
    glGenTextures(1, &id);
    auto texture =
        std::make_unique<CCTexture>(id, static_cast<float>(width), static_cast<float>(height));
    texture->m_opaque = true;
    renderer.BindTexture(texture.get());
    const std::vector<unsigned char> white(static_cast<std::size_t>(width) * height * 4, 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 white.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

}  // namespace

void WarmDriverStates(const CCWarmState* states, int count) {
    CCRenderer* renderer = CCRenderer::GetInstance();
    if (renderer == nullptr || states == nullptr) {
        return;
    }
    renderer->Flush();
    // Not what a screen draws: kept from a test's recorder.
    CCDrawRecorder* recorder = renderer->GetRecorder();
    renderer->SetRecorder(nullptr);
    std::unique_ptr<CCTexture> textures[2];
    std::unique_ptr<CCImage> images[2];
    renderer->EnableVertexColors(true);
    const float left = -renderer->GetWidth() / 2.0f, bottom = -renderer->GetHeight() / 2.0f;
    for (int i = 0; i < count; ++i) {
        const CCWarmState& state = states[i];
        const int shape = static_cast<int>(state.texture);
        if (!textures[shape]) {
            textures[shape] = MakeTexture(*renderer, state.texture);
            const float w = textures[shape]->m_width, h = textures[shape]->m_height;
            images[shape] = std::make_unique<CCImage>(textures[shape].get(), 0.0f, 0.0f, w, h);
        }
        CCImage& image = *images[shape];
        // Full colour draws an opaque picture unblended; half alpha blends it.
        image.SetColor(1.0f, 1.0f, 1.0f, state.opaque ? 1.0f : 0.5f);
        renderer->SetBlendMode(state.blendMode);
        renderer->SetLighting(state.lit ? 1 : 0);
        renderer->SetLinearFilter(state.linear);
        // One texel per pixel is drawn nearest whatever the filter: a linear
        // state is drawn at half size, its texels over one or two pixels.
        const float scale = state.linear ? 0.5f : 1.0f;
        renderer->DrawImage(&image, left, bottom + image.m_height * scale, 0.0f, scale, scale);
    }
    renderer->SetLighting(0);
    renderer->SetBlendMode(BLEND_NORMAL);
    renderer->SetLinearFilter(true);
    renderer->Flush();
    // The textures go: the next bind must bind, whatever name GL gives next.
    renderer->ForgetBoundTexture();
    renderer->SetRecorder(recorder);
}
