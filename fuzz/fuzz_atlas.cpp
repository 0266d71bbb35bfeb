// Texture-atlas files: the XML, its picture path and the rectangles cut from
// the picture. The renderer exists without a GL context (its calls then do
// nothing), so a named picture is decoded and its images are made; each
// input's images and texture are removed again so that the next one starts
// from an empty store.
#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"
#include "fuzz_input.h"

namespace {

// A 4 x 2 RGBA picture, the one the seeds name ("a.png").
const unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f,
    0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0xa0, 0x0b, 0x00, 0x00, 0x0f, 0x21, 0x0f, 0xf1, 0xfe,
    0x45, 0x14, 0x63, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool Start() {
    qvfuzz::WriteInput("a.png", kPicture, sizeof kPicture);
    CCRenderer::CreateInstance(1024, 768);
    return true;
}

// The names the accepted atlas added; it passed the nesting check, so the
// parser's recursion stays shallow here too.
void RemoveWhatWasAdded(const char* path) {
    TiXmlDocument document;
    if (!document.LoadFile(path)) return;
    TiXmlNode* rootNode = document.FirstChild("TextureAtlas");
    TiXmlElement* root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    if (root == nullptr) return;
    CCTextureManager& manager = *CCTextureManager::GetInstance();
    for (TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        if (const char* name = e->Attribute("n")) {
            if (CCImage* image = manager.GetImage(name)) {
                // Texture coordinates stay finite for any rectangle of a real picture.
                volatile float u = image->m_uMin + image->m_uMax + image->m_vMin + image->m_vMax;
                (void)u;
            }
            manager.RemoveImage(name);
        }
    }
    if (const char* imagePath = root->Attribute("imagePath")) manager.RemoveTexture(imagePath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = Start();
    (void)started;
    const char* path = qvfuzz::WriteInput("atlas.xml", data, size);
    CCTextureManager& manager = *CCTextureManager::GetInstance();
    const int images = manager.GetImageCount();
    if (manager.LoadAtlas(path) || manager.GetImageCount() != images) {
        RemoveWhatWasAdded(path);
    }
    if (manager.GetImageCount() != images) __builtin_trap();
    return 0;
}
