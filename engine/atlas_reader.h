#pragma once
// The reader of one atlas file. Atlases lie in the game folder, where anyone
// may change them, so the text is read as untrusted: it is refused before the
// parser sees it wherever the parser could not take it safely, refused when it
// is no atlas, and then read element by element, each image handed on only
// with numbers that can be trusted.
//
// An atlas (XML) names one PNG by "imagePath" and lists its images as
// elements with "n", "x", "y", "w", "h", and where the image has clear
// margins "tx", "ty", "tw", "th": the part of its rectangle, from its
// top-left corner, outside which it shows nothing (CCImage::SetTrim). An
// image keeps the rectangle the atlas gives, beyond its PNG or of no area as
// well; one whose numbers are too large for the drawing's arithmetic is
// reported and left out. A part that is not inside the rectangle, or is less
// than a texel wide or high, is reported and the image drawn whole. A number
// that is missing or not numeric counts as 0.
//
// Everything refused or mended is said through the report the reader is
// given, with a key by which the report says each thing once: a refused atlas
// in one line; of its broken elements the first of each kind in words that
// name it, and the others of that kind in one line with their count.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class CCTexture;
class TiXmlDocument;
class TiXmlElement;

// One image of an atlas as the reader hands it on: a name and a rectangle
// whose edges and sides are within the range the drawing takes (when the
// picture could be loaded).
struct CCAtlasImage {
    const char* name;
    float x, y, w, h;
    // When true, the trimmed part, inside the rectangle and at least a texel
    // wide and high.
    bool trimmed;
    float trimX, trimY, trimW, trimH;
};

class CCAtlasReader {
public:
    // Atlas files above this size, nested deeper than this, or with a tag of
    // more attributes than this, are refused before they are parsed (the
    // parser recurses once per nested element, and checks each attribute of
    // an element against all the earlier ones). An atlas element has five.
    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxAttributes = 16;
    // The stop request is asked after this many images of an atlas.
    static constexpr int kImagesPerStopCheck = 4096;
    // A line echoes at most this much of a text of the atlas.
    static constexpr std::size_t kMaxEchoedBytes = 200;

    // `text`, of an atlas, in quotes as a line says it: cut to its first
    // kMaxEchoedBytes (where a character starts) when longer, saying so, so
    // that a tampered file cannot make a line of megabytes.
    static std::string Quoted(const char* text);

    // Says `message`, unless the thing that `key` names was said before.
    using Report = std::function<void(const std::string& key, const std::string& message)>;
    // Asked between the steps of a read; true gives the read up.
    using StopRequest = std::function<bool()>;

    CCAtlasReader(const char* path, Report report, StopRequest stop);
    ~CCAtlasReader();
    CCAtlasReader(const CCAtlasReader&) = delete;
    CCAtlasReader& operator=(const CCAtlasReader&) = delete;

    // Reads and parses the file. False, having said why, for a missing,
    // oversized, too deeply nested, attribute-heavy or malformed file, a
    // document without a "TextureAtlas" root, or a root whose "imagePath" is
    // missing, absolute or climbs out of the game folder with ".."; false,
    // silently, when the stop request said yes.
    bool Read();
    // The picture the atlas names, once Read has accepted it.
    const std::string& ImagePath() const { return m_imagePath; }
    // Hands each image of the root's children to `take`, in file order, and
    // says what it finds broken. `picture` is the atlas's picture, null when
    // it could not be loaded (its rectangles are then not checked: no image
    // is made of them anyway). False, silently, when the stop request said
    // yes.
    bool ReadImages(const CCTexture* picture, const std::function<void(const CCAtlasImage&)>& take);

private:
    bool Refuse(const std::string& reason);
    bool StopRequested() const { return m_stop && m_stop(); }

    std::string m_path;
    std::string m_name;  // how the lines name the atlas
    std::string m_key;   // the report's key of the atlas; its faults' keys start with it
    Report m_report;
    StopRequest m_stop;
    // The checked text, kept as long as the document parsed from it (and
    // freed after it): an 8 MiB atlas freed while its document still lives
    // lets the heap shrink and grow again around every load.
    std::string m_text;
    std::unique_ptr<TiXmlDocument> m_document;
    const TiXmlElement* m_root = nullptr;
    std::string m_imagePath;
};
