// Texture-atlas files: the XML, its picture path and the rectangles cut from
// the picture, and then the drawing of every image it gave. The renderer
// exists without a GL context: its GL calls go through libglvnd's dispatch,
// which makes each one a no-op while no context is current, so a named
// picture is decoded and its images are made, and drawing runs all of the
// renderer's own arithmetic (corners, trimmed parts, the cells they claim,
// the area they cover) with nothing to show. Each input's images and
// texture are removed again so that the next one starts from an empty store.
//
// An input that ends inside a character is only held to being refused before
// it is parsed (below).
//
// Each image is drawn at the placements below, with trimming on, and where
// its element has any of "dx", "dy", "da", "ds" (which the game ignores)
// also at that position, angle and scale: the input chooses them too.
#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/atlas_reader.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/texture_manager.h"
#include "fuzz_input.h"

namespace {

// A 64 x 32 RGBA picture, clear but for a block 8 texels in from the sides
// and 4 from the top and bottom: the one the seeds name ("a.png").
const unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x20, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa2,
    0x9d, 0x7e, 0x84, 0x00, 0x00, 0x00, 0x49, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd9,
    0x31, 0x11, 0x00, 0x30, 0x0c, 0xc4, 0xb0, 0xc7, 0x14, 0x4c, 0x05, 0x5b, 0x56, 0x0d, 0x84,
    0xce, 0xb9, 0x68, 0x30, 0x01, 0xad, 0xce, 0x3d, 0x95, 0xcd, 0x05, 0x00, 0x00, 0x00, 0xbf,
    0xde, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc6, 0x08,
    0x00, 0x00, 0x00, 0x2a, 0x0d, 0xcb, 0x20, 0x6c, 0x62, 0x10, 0xf8, 0xb8, 0xb6, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

bool Start() {
    qvfuzz::WriteInput("a.png", kPicture, sizeof kPicture);
    CCRenderer::CreateInstance(1024, 768);
    return true;
}

struct Placement {
    float x, y, angle, scale;
    bool linear;
};

// One texel per pixel (the part drawn alone), turned and scaled (the part
// claims its cells), scaled with nearest filtering, and scaled or placed
// far beyond int's range.
const Placement kPlacements[] = {
    {0, 0, 0, 1, true},     {0.3f, -0.7f, 0.7f, 1.37f, true}, {0.25f, 0.5f, 0, 0.61f, false},
    {0, 0, 0, 1e36f, true}, {3e38f, -3e38f, 0, 1, true},      {-3e38f, 100, 2.0f, -1e30f, true},
};

// Each element of the accepted atlas that has a name, with the image of that
// name (null where none was made). The atlas passed the nesting check, so
// the parser's recursion stays shallow here too.
std::vector<std::pair<const TiXmlElement*, CCImage*>> Added(const TiXmlElement& root) {
    std::vector<std::pair<const TiXmlElement*, CCImage*>> added;
    CCTextureManager& manager = *CCTextureManager::GetInstance();
    for (const TiXmlElement* e = root.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        if (const char* name = e->Attribute("n")) added.emplace_back(e, manager.GetImage(name));
    }
    return added;
}

void DrawAt(CCRenderer& renderer, CCImage& image, const Placement& at) {
    renderer.DrawImage(&image, at.x, at.y, at.angle, at.scale, at.scale);
    float corners[8];
    CCRenderer::ImageCorners(image, at.x, at.y, at.angle, at.scale, at.scale, corners);
    renderer.DrawImageQuad(&image, corners);
}

// One frame per placement, every image in it, so that parts meet the cells
// that others claimed; then each image where its element asks.
void DrawAll(const std::vector<std::pair<const TiXmlElement*, CCImage*>>& added) {
    CCRenderer& renderer = *CCRenderer::GetInstance();
    renderer.SetPixelOutput(true);
    renderer.SetTrimming(true);
    renderer.SetAreaCounting(true);
    for (const Placement& at : kPlacements) {
        renderer.SetLinearFilter(at.linear);
        renderer.Begin2D();
        for (const auto& entry : added) {
            if (entry.second != nullptr) DrawAt(renderer, *entry.second, at);
        }
        renderer.Flush();
    }
    renderer.SetLinearFilter(true);
    renderer.Begin2D();
    for (const auto& entry : added) {
        static const char* const kAsked[4] = {"dx", "dy", "da", "ds"};
        float asked[4] = {0, 0, 0, 1};
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            any = entry.first->QueryFloatAttribute(kAsked[i], &asked[i]) == TIXML_SUCCESS || any;
        }
        if (any && entry.second != nullptr) {
            DrawAt(renderer, *entry.second, {asked[0], asked[1], asked[2], asked[3], true});
        }
    }
    renderer.Flush();
    renderer.SetAreaCounting(false);
}

void DrawAndRemoveWhatWasAdded(const char* path) {
    TiXmlDocument document;
    if (!document.LoadFile(path)) return;
    TiXmlNode* rootNode = document.FirstChild("TextureAtlas");
    TiXmlElement* root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    if (root == nullptr) return;
    const auto added = Added(*root);
    for (const auto& entry : added) {
        if (const CCImage* image = entry.second) {
            // Texture coordinates stay finite for any rectangle of a real picture.
            volatile float u = image->m_uMin + image->m_uMax + image->m_vMin + image->m_vMax;
            (void)u;
        }
    }
    DrawAll(added);
    CCTextureManager& manager = *CCTextureManager::GetInstance();
    for (const auto& entry : added) manager.RemoveImage(entry.first->Attribute("n"));
    if (const char* imagePath = root->Attribute("imagePath")) manager.RemoveTexture(imagePath);
}

// True when the input ends inside a character by the parser's own table of
// character lengths: the parser would step past the end of its buffer.
bool EndsInsideACharacter(const std::uint8_t* data, std::size_t size) {
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const std::uint8_t byte = data[size - back];
        if ((byte & 0xC0) != 0x80) return TiXmlBase::utf8ByteTable[byte] > static_cast<int>(back);
    }
    return false;
}

// Such a text must be refused before the parser sees it. The parser is not
// built with AddressSanitizer, so its read past the end would mostly go
// unseen: instead the reader's stop request, asked once the text has passed
// the checks that come before the parse, must not be asked (and says yes,
// so that the parse does not run).
void RefusedBeforeParsing(const char* path) {
    bool checksPassed = false;
    CCAtlasReader reader(
        path, [](const std::string&, const std::string&) {},
        [&checksPassed] { return checksPassed = true; });
    if (reader.Read() || checksPassed) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = Start();
    (void)started;
    const char* path = qvfuzz::WriteInput("atlas.xml", data, size);
    if (EndsInsideACharacter(data, size)) {
        RefusedBeforeParsing(path);
        return 0;
    }
    CCTextureManager& manager = *CCTextureManager::GetInstance();
    const int images = manager.GetImageCount();
    if (manager.LoadAtlas(path) || manager.GetImageCount() != images) {
        DrawAndRemoveWhatWasAdded(path);
    }
    if (manager.GetImageCount() != images) __builtin_trap();
    return 0;
}
