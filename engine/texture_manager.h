#pragma once
// The process-wide store of textures and the named images cut from them,
// which atlas files fill: what an atlas holds, and how its text is checked,
// is engine/atlas_reader.h's. An image the reader leaves out is not in the
// store (a lookup of it finds nothing). Names and paths are byte-exact keys;
// one image name is one CCImage for the whole run (the first definition
// wins) and one path is one texture, decoded once.
//
// Lookups of names that no loaded atlas defines return null: every caller of
// GetImage and GetTexture must cope with null (the renderer and the font draw
// nothing for it). A missing or unusable atlas, texture or image is written to
// standard error once per name, however often it is asked for again; of the
// broken elements of one atlas, the first of each kind is written so and
// the others of that kind in one line with their count.
//
// Single thread: the one that owns the GL context.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/texture.h"

class CCTextureManager {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // Created empty on first use; lives until the process ends.
    static CCTextureManager* GetInstance();

    explicit CCTextureManager(CreationKey);
    CCTextureManager(const CCTextureManager&) = delete;
    CCTextureManager& operator=(const CCTextureManager&) = delete;

    // Loads the atlas's PNG once and adds the images its reader hands on.
    // False, with nothing added, for an atlas the reader refuses
    // (CCAtlasReader::Read). A PNG that cannot be loaded does not fail the
    // atlas: its images are not added. False, silently, when the stop request
    // said yes.
    bool LoadAtlas(const char* xmlPath);
    // Index of the texture of that file, loading it if new; -1 on failure. A
    // file that failed once is not tried again.
    int LoadTexture(const char* path);
    // Index of the image of that name, creating it (anchor centred) if new;
    // an existing name keeps its first rectangle. -1 when the texture cannot
    // be had.
    int AddImage(const char* name, const char* texturePath, float x, float y, float w, float h);

    CCImage* GetImage(const char* name);            // null when unknown
    CCTexture* GetTexture(const char* path) const;  // null when unknown
    CCTexture* GetTextureAt(int index) const;       // null when out of range

    // Deletes the texture and lowers every later index by one. Images cut
    // from it stay (the caller removes them) but lose their texture and draw
    // nothing from then on. False when no texture has that path.
    bool RemoveTexture(const char* path);
    // Deletes the image and lowers every later index by one. Pointers to it
    // held elsewhere become invalid. False when no image has that name.
    bool RemoveImage(const char* name);

    // A load may take a while (a large atlas, a large picture): `stop` is
    // asked between its steps and as the picture's rows are decoded. Once it
    // says yes, every load is given up where it stands, silently and without
    // remembering anything as failed, until the request is set again (an
    // empty one never stops). What a given-up atlas had added may stay.
    void SetStopRequest(std::function<bool()> stop);
    // True once the stop request has said yes.
    bool LoadStopped() const { return m_stopped; }

    int GetTextureCount() const { return static_cast<int>(m_textures.size()); }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }

private:
    void ReportOnce(const std::string& key, const std::string& message);
    bool StopRequested();

    std::vector<std::unique_ptr<CCTexture>> m_textures;
    std::map<std::string, int> m_textureIndex;
    std::vector<std::unique_ptr<CCImage>> m_images;
    std::map<std::string, int> m_imageIndex;
    std::set<std::string> m_reported;
    // Texture files that could not be loaded: they stay failed for the run.
    std::set<std::string> m_failedTextures;
    std::function<bool()> m_stop;
    bool m_stopped = false;
};
