#pragma once
// What one loading step of the world could not find. A step looks everything up
// first, so that every field it can fill is filled and the report names all that
// is missing at once, then publishes the report: one line per problem on
// standard error and one message box, so that the player learns which file of
// the game folder is missing or damaged instead of meeting a crash later.
#include <string>
#include <vector>

class CCLoadReport {
public:
    // A name noted twice (two fonts of one size lack the same glyph) is listed once.
    void MissingAtlas(const char* path) { Note(m_atlases, path); }
    void MissingImage(const char* name) { Note(m_images, name); }

    bool IsEmpty() const { return m_atlases.empty() && m_images.empty(); }
    const std::vector<std::string>& MissingAtlases() const { return m_atlases; }
    const std::vector<std::string>& MissingImages() const { return m_images; }

    // With nothing missing: true, and nothing is written. Otherwise writes every
    // missing name and the folder they were looked for in (the working
    // directory) to standard error under "[world] <step>:", shows one box that
    // names the folder and the first of the names, and returns false.
    bool Publish(const char* step) const;

    // Caption of the box.
    static constexpr const char* kCaption = "Quorvane - game files missing";

private:
    static void Note(std::vector<std::string>& names, const char* name);

    std::vector<std::string> m_atlases;
    std::vector<std::string> m_images;
};
