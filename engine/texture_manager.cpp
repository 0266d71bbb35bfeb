/*
 * Keeps textures and images in vectors of unique_ptr, with maps from path or name to vector index,
 * so an index stays valid until a removal shifts later entries down. LoadAtlas reads an atlas,
 * loads its texture through LoadTexture and adds each image through AddImage. Problems are
 * reported at most once per key, and a stop request, latched in m_stopped, makes loads give up
 * without being recorded as failed.
 */
#include "engine/texture_manager.h"

#include <cstdio>

#include "engine/atlas_reader.h"
#include "engine/renderer.h"

CCTextureManager* CCTextureManager::GetInstance() {
    // A function-local static, made on the first call and destroyed at exit; CreationKey is
    // private, so only this class can make one.
    static const std::unique_ptr<CCTextureManager> instance =
        std::make_unique<CCTextureManager>(CreationKey{});
    return instance.get();
}

CCTextureManager::CCTextureManager(CreationKey) {
    m_textures.reserve(16);
    m_images.reserve(16);
}

void CCTextureManager::SetStopRequest(std::function<bool()> stop) {
    m_stop = std::move(stop);
    // A new request clears the latch, so loads given up under the old one can be tried again.
    m_stopped = false;
}

bool CCTextureManager::StopRequested() {
    // Latches: once the function says yes, it is not called again until SetStopRequest; an empty
    // function is never called.
    if (!m_stopped && m_stop) {
        m_stopped = m_stop();
    }
    return m_stopped;
}

void CCTextureManager::ReportOnce(const std::string& key, const std::string& message) {
    // insert's second is false for a key already in the set, so a repeated key prints nothing.
    if (m_reported.insert(key).second) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

bool CCTextureManager::LoadAtlas(const char* xmlPath) {
    if (xmlPath == nullptr) {
        return false;
    }
    CCAtlasReader atlas(
        xmlPath,
        [this](const std::string& key, const std::string& message) { ReportOnce(key, message); },
        [this] { return StopRequested(); });
    if (!atlas.Read()) {
        return false;
    }
    const char* imagePath = atlas.ImagePath().c_str();
    LoadTexture(imagePath);
    // LoadTexture returns -1 both for a broken PNG and for a given-up load; only the latch tells
    // them apart, and only a stop fails the atlas.
    if (m_stopped) {
        return false;
    }
    return atlas.ReadImages(GetTexture(imagePath), [&](const CCAtlasImage& image) {
        // Counted before adding, because AddImage appends a new image at index count but returns
        // an existing name's earlier index: with 5 images, a new name gets 5 and a repeated one
        // gets its old index below 5.
        const int count = GetImageCount();
        const int index = AddImage(image.name, imagePath, image.x, image.y, image.w, image.h);
        // A new image (the first definition of a name keeps its own).
        if (image.trimmed && index == count) {
            m_images[index]->SetTrim(image.trimX, image.trimY, image.trimW, image.trimH);
        }
    });
}

int CCTextureManager::LoadTexture(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    const auto found = m_textureIndex.find(path);
    if (found != m_textureIndex.end()) {
        return found->second;
    }
    // Every image of an atlas asks for its texture: a file that failed once
    // is not opened and decoded again for each of them.
    if (m_failedTextures.count(path) != 0) {
        return -1;
    }
    CCRenderer* renderer = CCRenderer::GetInstance();
    std::string reason = "cannot be loaded before the renderer exists";
    std::unique_ptr<CCTexture> texture;
    // Without a renderer the path is not marked failed, so a later call made once the renderer
    // exists tries the file again.
    if (renderer != nullptr) {
        bool stopped = false;
        texture = renderer->CreateTextureFromPNG(
            path, &reason, [this] { return StopRequested(); }, &stopped);
        // A picture given up half-way is not a broken one.
        if (stopped) {
            return -1;
        }
        if (!texture) {
            m_failedTextures.insert(path);
        }
    }
    if (!texture) {
        // The path may be an atlas's text.
        ReportOnce(std::string("texture:") + path,
                   "Texture " + CCAtlasReader::Quoted(path) + " " + reason);
        return -1;
    }
    // The new texture's index is the vector's size before the push, so the first texture gets 0.
    const int index = static_cast<int>(m_textures.size());
    m_textures.push_back(std::move(texture));
    m_textureIndex[path] = index;
    return index;
}

int CCTextureManager::AddImage(const char* name, const char* texturePath, float x, float y, float w,
                               float h) {
    if (name == nullptr) {
        return -1;
    }
    const auto found = m_imageIndex.find(name);
    if (found != m_imageIndex.end()) {
        return found->second;
    }
    // A texture already loaded is found without LoadTexture; otherwise it is loaded, and
    // GetTextureAt turns the -1 of a failure into null.
    CCTexture* texture = GetTexture(texturePath);
    if (texture == nullptr) {
        texture = GetTextureAt(LoadTexture(texturePath));
    }
    if (texture == nullptr) {
        return -1;
    }
    auto image = std::make_unique<CCImage>(texture, x, y, w, h);
    image->CenterAnchor();
    const int index = static_cast<int>(m_images.size());
    m_images.push_back(std::move(image));
    m_imageIndex[name] = index;
    return index;
}

CCImage* CCTextureManager::GetImage(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = m_imageIndex.find(name);
    if (found == m_imageIndex.end()) {
        // The prefix keeps this key apart from a texture path with the same text, so each one
        // reports once.
        ReportOnce(std::string("image:") + name,
                   std::string("Image \"") + name + "\" is not in any loaded texture atlas");
        return nullptr;
    }
    return m_images[found->second].get();
}

CCTexture* CCTextureManager::GetTexture(const char* path) const {
    if (path == nullptr) {
        return nullptr;
    }
    const auto found = m_textureIndex.find(path);
    return found == m_textureIndex.end() ? nullptr : m_textures[found->second].get();
}

CCTexture* CCTextureManager::GetTextureAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_textures.size())) {
        return nullptr;
    }
    return m_textures[index].get();
}

namespace {
// Erases the key and lowers every index above the removed one, so that each
// remaining key still finds its own entry.
template <typename Entry>
bool RemoveIndexed(std::vector<Entry>& entries, std::map<std::string, int>& index,
                   const char* key) {
    if (key == nullptr) {
        return false;
    }
    const auto found = index.find(key);
    if (found == index.end()) {
        return false;
    }
    const int removed = found->second;
    index.erase(found);
    // Erasing shifts every later entry down one place, and the loop below does the same in the
    // map: removing index 1 of 0..3 turns 2 into 1 and 3 into 2.
    entries.erase(entries.begin() + removed);
    for (auto& entry : index) {
        if (entry.second > removed) {
            --entry.second;
        }
    }
    return true;
}
}  // namespace

bool CCTextureManager::RemoveTexture(const char* path) {
    CCTexture* texture = GetTexture(path);
    if (texture == nullptr) {
        return false;
    }
    // Vertices queued with this texture are drawn before it goes.
    if (CCRenderer* renderer = CCRenderer::GetInstance()) {
        renderer->Flush();
    }
    // Images cut from it must not keep a pointer to freed memory.
    for (const auto& image : m_images) {
        if (image->m_texture == texture) {
            image->m_texture = nullptr;
        }
    }
    // This runs after the images are cleared, because erasing the unique_ptr destroys the texture,
    // whose destructor frees its GL name.
    return RemoveIndexed(m_textures, m_textureIndex, path);
}

bool CCTextureManager::RemoveImage(const char* name) {
    return RemoveIndexed(m_images, m_imageIndex, name);
}
