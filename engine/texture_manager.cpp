#include "engine/texture_manager.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/renderer.h"
#include "platform/plain_file.h"

namespace {

bool StartsWith(const std::string& text, std::size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Walks a tag from its '<' at `start` to its closing '>' the way the parser
// does. Quotes open only where an attribute value starts (after '='); a quote
// anywhere else, or a '<' or '>' inside a quoted value, is refused, because
// there the parser and this walk could disagree about where the tag ends.
// Every attribute has an '=': a tag with more of them outside quoted values
// than `maxAttributes` is refused as soon as the walk meets one too many.
bool FindTagEnd(const std::string& text, std::size_t start, int maxAttributes, std::size_t* end,
                std::string* reason) {
    bool valueMayStart = false;
    int equals = 0;
    for (std::size_t k = start + 1; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '>') {
            *end = k;
            return true;
        }
        if (c == '<') {
            *reason = "'<' inside a tag";
            return false;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = text.find(c, k + 1);
            if (!valueMayStart || close == std::string::npos) {
                *reason = "a quote out of place";
                return false;
            }
            const auto inside = text.begin() + static_cast<std::ptrdiff_t>(k) + 1;
            const auto closing = text.begin() + static_cast<std::ptrdiff_t>(close);
            if (std::find_if(inside, closing, [](char v) { return v == '<' || v == '>'; }) !=
                closing) {
                *reason = "'<' or '>' inside a quoted value";
                return false;
            }
            k = close;
            valueMayStart = false;
        } else if (c == '=') {
            valueMayStart = true;
            if (++equals > maxAttributes) {
                *reason = "has an element with more than " + std::to_string(maxAttributes) +
                          " attributes";
                return false;
            }
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            valueMayStart = false;
        }
    }
    *reason = "a tag is not closed";
    return false;
}

// TinyXML parses every nested element by recursion, so a hostile file could
// run the stack out; and it compares each new attribute of an element with
// all the earlier ones, so an element with tens of thousands of them would
// hold the game for minutes. This walk finds the same element starts and
// ends as the parser (it may count more, never fewer) and refuses nesting
// deeper than `maxDepth`, or a tag with more than `maxAttributes` attributes,
// before the parser sees the text.
bool CheckTags(const std::string& text, int maxDepth, int maxAttributes, std::string* reason) {
    int depth = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        std::size_t end = std::string::npos;
        if (StartsWith(text, i, "<!--")) {
            end = text.find("-->", i + 4);
            if (end == std::string::npos) {
                *reason = "a comment is not closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        if (StartsWith(text, i, "<![CDATA[")) {
            end = text.find("]]>", i + 9);
            if (end == std::string::npos) {
                *reason = "a CDATA section is not closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool declaration = StartsWithNoCase(text, i, "<?xml");
        if (next == '/' || (next == '!') || (next == '?' && !declaration)) {
            // End tags and unknown constructs end at the first '>'.
            end = text.find('>', i);
            if (end == std::string::npos) {
                *reason = "a tag is not closed";
                return false;
            }
            if (next == '/' && depth > 0) {
                --depth;
            }
            i = end + 1;
            continue;
        }
        if (!FindTagEnd(text, i, maxAttributes, &end, reason)) {
            return false;
        }
        if (!declaration && text[end - 1] != '/' && ++depth > maxDepth) {
            *reason = "elements are nested more than " + std::to_string(maxDepth) + " deep";
            return false;
        }
        i = end + 1;
    }
    return true;
}

// TinyXML steps over a multi-byte UTF-8 character by its lead byte alone, so a
// character cut short at the end of the text would carry it past the end of
// the buffer. Every lead byte must therefore be followed by its continuation
// bytes.
bool CheckUtf8(const std::string& text, std::string* reason) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                *reason = "is not UTF-8 text (byte " + std::to_string(i) + ")";
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Reads the whole file as the parser's own loader would see it (line ends
// made "\n"), refusing anything but a plain file of at most `maxBytes`.
bool ReadAtlasText(const char* path, std::size_t maxBytes, std::string* text, std::string* reason) {
    std::string raw;
    const platform::OpenedFile read = platform::ReadPlainFile(path, maxBytes, &raw);
    if (read.problem != platform::FileProblem::kNone) {
        *reason = read.reason;
        return false;
    }
    text->clear();
    text->reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            text->push_back('\n');
            if (i + 1 < raw.size() && raw[i + 1] == '\n') {
                ++i;
            }
        } else {
            text->push_back(raw[i]);
        }
    }
    return true;
}

// The atlas chooses which file is opened, so it may only name a relative path
// that stays inside the game folder.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t stop = path.find_first_of("/\\", start);
        if (stop == std::string::npos) {
            stop = path.size();
        }
        if (path.compare(start, stop - start, "..") == 0) {
            return false;
        }
        start = stop + 1;
    }
    return true;
}

enum class NumberState { kPresent, kMissing, kNotNumeric };

NumberState ReadNumber(const TiXmlElement& element, const char* name, float* value) {
    *value = 0.0f;
    float read = 0.0f;
    const int result = element.QueryFloatAttribute(name, &read);
    if (result == TIXML_NO_ATTRIBUTE) {
        return NumberState::kMissing;
    }
    // The parser's scanf also takes "nan" and "inf", which are not numbers
    // of a rectangle.
    if (result != TIXML_SUCCESS || !std::isfinite(read)) {
        return NumberState::kNotNumeric;
    }
    *value = read;
    return NumberState::kPresent;
}

// An image's rectangle (x, y, w, h) lies inside its texture, so that its
// texture coordinates lie within [0, 1] and its size within the texture's:
// every later computation with it (corners, trimmed parts, the cells and
// pixels they cover) stays in the range of the texture's size.
bool IsInsideTexture(const float (&rect)[4], const CCTexture& texture) {
    return rect[0] >= 0.0f && rect[1] >= 0.0f && rect[2] >= 0.0f && rect[3] >= 0.0f &&
           rect[0] + rect[2] <= texture.m_width && rect[1] + rect[3] <= texture.m_height;
}

// The trimmed part of an image, when the atlas gives one: "tx", "ty", "tw",
// "th", all four numbers, inside the image's rectangle `rect` (x, y, w, h),
// and at least a texel wide and high: a part that cannot hold a texel would
// hide the whole image.
enum class TrimState { kNone, kGiven, kOutside, kUnderATexel };

TrimState ReadTrim(const TiXmlElement& element, const float (&rect)[4], float (&trim)[4]) {
    static const char* const kTrimNumbers[4] = {"tx", "ty", "tw", "th"};
    int present = 0;
    bool numeric = true;
    for (int i = 0; i < 4; ++i) {
        const NumberState state = ReadNumber(element, kTrimNumbers[i], &trim[i]);
        present += state != NumberState::kMissing;
        numeric = numeric && state == NumberState::kPresent;
    }
    if (present == 0) {
        return TrimState::kNone;
    }
    const bool inside = numeric && trim[0] >= 0.0f && trim[1] >= 0.0f && trim[2] >= 0.0f &&
                        trim[3] >= 0.0f && trim[0] + trim[2] <= rect[2] &&
                        trim[1] + trim[3] <= rect[3];
    if (!inside) {
        return TrimState::kOutside;
    }
    return trim[2] >= 1.0f && trim[3] >= 1.0f ? TrimState::kGiven : TrimState::kUnderATexel;
}

// The faults of one atlas's elements, by kind. The first of a kind is said
// as it is met, in the words that name its element; the rest are counted
// and said in one line when the atlas is done, so that a file of millions of
// broken elements costs a few lines, not a line (and a remembered key) each.
class ElementFaults {
public:
    // The four numbers' kinds stand in the order of "x", "y", "w", "h".
    enum Kind {
        kNameless,
        kNotNumericX,
        kNotNumericY,
        kNotNumericW,
        kNotNumericH,
        kOutsideTexture,
        kTrimOutside,
        kTrimUnderATexel,
        kKinds
    };

    // True for the first fault of its kind in this atlas.
    bool Count(Kind kind) { return m_counts[kind]++ == 0; }
    // The faults of that kind after the first.
    int More(Kind kind) const { return m_counts[kind] > 1 ? m_counts[kind] - 1 : 0; }
    // The line that says them, after the atlas's name.
    static std::string MoreLine(Kind kind, int more) {
        static const char* const kMore[kKinds] = {
            " more image(s) with no \"n\", skipped",
            " more image(s) with a non-numeric \"x\", taken as 0",
            " more image(s) with a non-numeric \"y\", taken as 0",
            " more image(s) with a non-numeric \"w\", taken as 0",
            " more image(s) with a non-numeric \"h\", taken as 0",
            " more image(s) with a rectangle that is not inside its texture, skipped",
            " more image(s) with a trimmed part that is not inside its rectangle, drawn whole",
            " more image(s) with a trimmed part of less than a texel, drawn whole",
        };
        return ": " + std::to_string(more) + kMore[kind];
    }

private:
    int m_counts[kKinds] = {};
};

}  // namespace

CCTextureManager* CCTextureManager::GetInstance() {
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
    m_stopped = false;
}

bool CCTextureManager::StopRequested() {
    if (!m_stopped && m_stop) {
        m_stopped = m_stop();
    }
    return m_stopped;
}

void CCTextureManager::ReportOnce(const std::string& key, const std::string& message) {
    if (m_reported.insert(key).second) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

bool CCTextureManager::LoadAtlas(const char* xmlPath) {
    if (xmlPath == nullptr) {
        return false;
    }
    const std::string atlasName = std::string("Texture atlas \"") + xmlPath + "\"";
    const std::string key = std::string("atlas:") + xmlPath;
    std::string text;
    std::string reason;
    if (!ReadAtlasText(xmlPath, kMaxAtlasBytes, &text, &reason) || !CheckUtf8(text, &reason) ||
        !CheckTags(text, kMaxAtlasDepth, kMaxAtlasAttributes, &reason)) {
        ReportOnce(key, atlasName + " " + reason);
        return false;
    }
    if (StopRequested()) {
        return false;
    }

    TiXmlDocument document(xmlPath);
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (StopRequested()) {
        return false;
    }
    if (document.Error()) {
        std::string where;
        if (document.ErrorRow() > 0) {
            where = " (line " + std::to_string(document.ErrorRow()) + ")";
        }
        ReportOnce(key, atlasName + " is not valid XML: " + document.ErrorDesc() + where);
        return false;
    }
    TiXmlNode* rootNode = document.FirstChild("TextureAtlas");
    TiXmlElement* root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    if (root == nullptr) {
        ReportOnce(key, atlasName + " has no \"TextureAtlas\" element");
        return false;
    }
    const char* imagePath = root->Attribute("imagePath");
    if (imagePath == nullptr) {
        ReportOnce(key, atlasName + " has no \"imagePath\"");
        return false;
    }
    if (!IsSafeRelativePath(imagePath)) {
        ReportOnce(key, atlasName + " names \"" + imagePath +
                            "\", which is not a file inside the game folder; refused");
        return false;
    }

    LoadTexture(imagePath);
    if (m_stopped) {
        return false;
    }
    const CCTexture* texture = GetTexture(imagePath);
    ElementFaults faults;
    auto faultKey = [&key](ElementFaults::Kind kind) {
        return key + ":fault" + std::to_string(static_cast<int>(kind));
    };
    // The first fault of a kind is said, in `words` after the atlas's name
    // (made only then); the rest are counted.
    auto fault = [&](ElementFaults::Kind kind, const auto& words) {
        if (faults.Count(kind)) ReportOnce(faultKey(kind), atlasName + words());
    };
    int position = 0;
    for (TiXmlNode* node = root->FirstChild(); node != nullptr; node = node->NextSibling()) {
        const TiXmlElement* element = node->ToElement();
        if (element == nullptr) {
            continue;
        }
        if (++position % kImagesPerStopCheck == 0 && StopRequested()) {
            return false;
        }
        const char* name = element->Attribute("n");
        if (name == nullptr) {
            fault(ElementFaults::kNameless, [&] {
                return ": image " + std::to_string(position) + " has no \"n\" and is skipped";
            });
            continue;
        }
        auto image = [name] { return std::string(": image \"") + name + "\" has "; };
        static const char* const kNumbers[4] = {"x", "y", "w", "h"};
        float values[4];
        for (int i = 0; i < 4; ++i) {
            if (ReadNumber(*element, kNumbers[i], &values[i]) == NumberState::kNotNumeric) {
                fault(static_cast<ElementFaults::Kind>(ElementFaults::kNotNumericX + i), [&] {
                    return image() + "a non-numeric \"" + kNumbers[i] + "\" (\"" +
                           element->Attribute(kNumbers[i]) + "\"), taken as 0";
                });
            }
        }
        // Without its texture no image is added anyway (AddImage).
        if (texture != nullptr && !IsInsideTexture(values, *texture)) {
            fault(ElementFaults::kOutsideTexture, [&] {
                return image() + "a rectangle that is not inside its texture and is skipped";
            });
            continue;
        }
        const int count = GetImageCount();
        const int index = AddImage(name, imagePath, values[0], values[1], values[2], values[3]);
        float trim[4];
        switch (ReadTrim(*element, values, trim)) {
            case TrimState::kNone:
                break;
            case TrimState::kGiven:
                // A new image (the first definition of a name keeps its own).
                if (index == count) m_images[index]->SetTrim(trim[0], trim[1], trim[2], trim[3]);
                break;
            case TrimState::kOutside:
                fault(ElementFaults::kTrimOutside, [&] {
                    return image() +
                           "a trimmed part that is not inside its rectangle; it is drawn whole";
                });
                break;
            case TrimState::kUnderATexel:
                fault(ElementFaults::kTrimUnderATexel, [&] {
                    return image() + "a trimmed part of less than a texel; it is drawn whole";
                });
                break;
        }
    }
    for (int kind = 0; kind < ElementFaults::kKinds; ++kind) {
        const auto k = static_cast<ElementFaults::Kind>(kind);
        if (faults.More(k) > 0) {
            ReportOnce(faultKey(k) + ":more",
                       atlasName + ElementFaults::MoreLine(k, faults.More(k)));
        }
    }
    return true;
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
        ReportOnce(std::string("texture:") + path,
                   std::string("Texture \"") + path + "\" " + reason);
        return -1;
    }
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
    return RemoveIndexed(m_textures, m_textureIndex, path);
}

bool CCTextureManager::RemoveImage(const char* name) {
    return RemoveIndexed(m_images, m_imageIndex, name);
}
