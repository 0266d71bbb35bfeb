#include "engine/atlas_reader.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>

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
            *reason = "has '<' inside a tag";
            return false;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = text.find(c, k + 1);
            if (!valueMayStart || close == std::string::npos) {
                *reason = "has a quote out of place";
                return false;
            }
            const auto inside = text.begin() + static_cast<std::ptrdiff_t>(k) + 1;
            const auto closing = text.begin() + static_cast<std::ptrdiff_t>(close);
            if (std::find_if(inside, closing, [](char v) { return v == '<' || v == '>'; }) !=
                closing) {
                *reason = "has '<' or '>' inside a quoted value";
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
    *reason = "has a tag that is not closed";
    return false;
}

// The parser ends a document type declaration at its first '>', so the
// declarations of an internal subset (after a '[' outside quotes) would end
// it early and stop the parse before the root. True for a declaration at
// `start` with such a subset; one that closes before that '>' ("[]") holds
// no declaration and is read whole, as it always was.
bool HasInternalSubset(const std::string& text, std::size_t start) {
    char quote = '\0';
    bool inSubset = false;
    for (std::size_t k = start; k < text.size() && text[k] != '>'; ++k) {
        const char c = text[k];
        if (inSubset) {
            inSubset = c != ']';
        } else if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            inSubset = true;
        }
    }
    return inSubset;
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
                *reason = "has a comment that is not closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        if (StartsWith(text, i, "<![CDATA[")) {
            end = text.find("]]>", i + 9);
            if (end == std::string::npos) {
                *reason = "has a CDATA section that is not closed";
                return false;
            }
            i = end + 3;
            continue;
        }
        if (StartsWithNoCase(text, i, "<!doctype") && HasInternalSubset(text, i)) {
            *reason = "has a document type declaration with an internal subset";
            return false;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const bool declaration = StartsWithNoCase(text, i, "<?xml");
        if (next == '/' || (next == '!') || (next == '?' && !declaration)) {
            // End tags and unknown constructs end at the first '>'.
            end = text.find('>', i);
            if (end == std::string::npos) {
                *reason = "has a tag that is not closed";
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
            *reason = "has elements nested more than " + std::to_string(maxDepth) + " deep";
            return false;
        }
        i = end + 1;
    }
    return true;
}

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// TinyXML steps over a multi-byte UTF-8 character by its lead byte alone, so a
// character cut short at the end of the text would carry it past the end of
// the buffer. Every lead byte must therefore be followed by its continuation
// bytes; and a continuation byte that follows no lead byte is no UTF-8 text
// either.
bool CheckUtf8(const std::string& text, std::string* reason) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        bool whole = !IsContinuation(text[i]);
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = i + k < text.size() && IsContinuation(text[i + k]);
        }
        if (!whole) {
            *reason = "is not UTF-8 text (byte " + std::to_string(i) + ")";
            return false;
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

// A number's text that is not one, and one beyond float's range ("1e39",
// "1e400", "inf"), each count as 0.
enum class NumberState { kPresent, kMissing, kNotNumeric, kOutOfRange };

NumberState ReadNumber(const TiXmlElement& element, const char* name, float* value) {
    *value = 0.0f;
    float read = 0.0f;
    const int result = element.QueryFloatAttribute(name, &read);
    if (result == TIXML_NO_ATTRIBUTE) {
        return NumberState::kMissing;
    }
    // The parser's scanf also takes "nan", which is no number, and gives
    // infinity for "inf" and for numbers beyond float's range.
    if (result != TIXML_SUCCESS || std::isnan(read)) {
        return NumberState::kNotNumeric;
    }
    if (std::isinf(read)) {
        return NumberState::kOutOfRange;
    }
    *value = read;
    return NumberState::kPresent;
}

// The rectangle of an image is kept as the atlas gives it, inside its
// picture or not (GL samples coordinates beyond [0, 1] by the texture's wrap
// mode) and of any size, none at all included (it draws as nothing). Only
// its size is bounded, by what the drawing does with it: the drawing works in
// floats and clamps before it turns a pixel or a cell into an int, but a
// texel column or row it spans (x to x + w, y to y + h) and the pixels of its
// quad at scale 1 (half its width and height either side of a point of the
// surface) must stay inside int's range (2^31) for that arithmetic to mean
// what it says. Every edge and side within 2^30 keeps each of those, and the
// sum of any two, inside it. No picture comes near: what lies beyond is not
// inside any texture.
constexpr double kMaxRectangleExtent = 1073741824.0;  // 2^30

bool IsWithinDrawingRange(const float (&rect)[4]) {
    const double edges[6] = {rect[0],
                             rect[1],
                             rect[2],
                             rect[3],
                             static_cast<double>(rect[0]) + rect[2],
                             static_cast<double>(rect[1]) + rect[3]};
    return std::all_of(std::begin(edges), std::end(edges),
                       [](double v) { return std::fabs(v) <= kMaxRectangleExtent; });
}

// A part of less than a texel either way holds no texel: it would hide the
// whole image.
bool HoldsATexel(float w, float h) {
    return w >= 1.0f && h >= 1.0f;
}

// The trimmed part of an image, when the atlas gives one: "tx", "ty", "tw",
// "th", all four numbers, inside the image's rectangle `rect` (x, y, w, h),
// and holding a texel.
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
    return HoldsATexel(trim[2], trim[3]) ? TrimState::kGiven : TrimState::kUnderATexel;
}

// The faults of one atlas's elements, by kind. The first of a kind is said
// as it is met, in the words that name its element; the rest are counted
// and said in one line when the atlas is done, so that a file of millions of
// broken elements costs a few lines, not a line (and a remembered key) each.
class ElementFaults {
public:
    // The numbers' kinds: non-numeric "x", "y", "w", "h", then those out of
    // range, in that order.
    enum Kind {
        kNameless,
        kNumbers,
        kBeyondDrawingRange =
            kNumbers + 8,  // said as not inside its texture: no texture is that large
        kTrimOutside,
        kTrimUnderATexel,
        kKinds
    };

    // True for the first fault of its kind in this atlas.
    bool Count(Kind kind) { return m_counts[kind]++ == 0; }
    // The faults of that kind after the first.
    int More(Kind kind) const { return m_counts[kind] > 1 ? m_counts[kind] - 1 : 0; }
    static const char* NumberName(int number) {
        static const char* const kNames[4] = {"x", "y", "w", "h"};
        return kNames[number];
    }
    // The kind of a number's fault, by its state and its place in
    // "x", "y", "w", "h".
    static Kind NumberFault(NumberState state, int number) {
        return static_cast<Kind>(kNumbers + (state == NumberState::kOutOfRange ? 4 : 0) + number);
    }
    // What a number's fault is, as in `a non-numeric "x"`.
    static std::string NumberWords(Kind kind) {
        const int number = (kind - kNumbers) % 4;
        return std::string(kind - kNumbers < 4 ? "a non-numeric \"" : "an out-of-range \"") +
               NumberName(number) + "\"";
    }
    // The line that says them, after the atlas's name.
    static std::string MoreLine(Kind kind, int more) {
        if (kind >= kNumbers && kind < kBeyondDrawingRange) {
            return ": " + std::to_string(more) + " more image(s) with " + NumberWords(kind) +
                   ", taken as 0";
        }
        static const char* const kMore[kKinds] = {
            " more image(s) with no \"n\", skipped",
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,  // numbers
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

CCAtlasReader::CCAtlasReader(const char* path, Report report, StopRequest stop)
    : m_path(path),
      m_name(std::string("Texture atlas \"") + path + "\""),
      m_key(std::string("atlas:") + path),
      m_report(std::move(report)),
      m_stop(std::move(stop)) {}

CCAtlasReader::~CCAtlasReader() = default;

std::string CCAtlasReader::Quoted(const char* text) {
    const std::size_t length = std::strlen(text);
    if (length <= kMaxEchoedBytes) {
        return std::string("\"") + text + "\"";
    }
    // The text is UTF-8 (Read checked it): the cut falls where a character
    // starts.
    std::size_t cut = kMaxEchoedBytes;
    while (cut > 0 && IsContinuation(text[cut])) {
        --cut;
    }
    return "\"" + std::string(text, cut) + "\"... (cut from " + std::to_string(length) + " bytes)";
}

bool CCAtlasReader::Refuse(const std::string& reason) {
    m_report(m_key, m_name + " " + reason);
    return false;
}

bool CCAtlasReader::Read() {
    std::string reason;
    if (!ReadAtlasText(m_path.c_str(), kMaxBytes, &m_text, &reason) ||
        !CheckUtf8(m_text, &reason) || !CheckTags(m_text, kMaxDepth, kMaxAttributes, &reason)) {
        return Refuse(reason);
    }
    if (StopRequested()) {
        return false;
    }

    m_document = std::make_unique<TiXmlDocument>(m_path.c_str());
    m_document->Parse(m_text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (StopRequested()) {
        return false;
    }
    if (m_document->Error()) {
        std::string where;
        if (m_document->ErrorRow() > 0) {
            where = " (line " + std::to_string(m_document->ErrorRow()) + ")";
        }
        return Refuse(std::string("is not valid XML: ") + m_document->ErrorDesc() + where);
    }
    const TiXmlNode* rootNode = m_document->FirstChild("TextureAtlas");
    m_root = rootNode != nullptr ? rootNode->ToElement() : nullptr;
    if (m_root == nullptr) {
        return Refuse("has no \"TextureAtlas\" element");
    }
    const char* imagePath = m_root->Attribute("imagePath");
    if (imagePath == nullptr) {
        return Refuse("has no \"imagePath\"");
    }
    if (!IsSafeRelativePath(imagePath)) {
        return Refuse("names " + Quoted(imagePath) +
                      ", which is not a file inside the game folder; refused");
    }
    m_imagePath = imagePath;
    return true;
}

bool CCAtlasReader::ReadImages(const CCTexture* picture,
                               const std::function<void(const CCAtlasImage&)>& take) {
    if (m_root == nullptr) {
        return false;
    }
    ElementFaults faults;
    auto faultKey = [this](ElementFaults::Kind kind) {
        return m_key + ":fault" + std::to_string(static_cast<int>(kind));
    };
    // The first fault of a kind is said, in `words` after the atlas's name
    // (made only then); the rest are counted.
    auto fault = [&](ElementFaults::Kind kind, const auto& words) {
        if (faults.Count(kind)) m_report(faultKey(kind), m_name + words());
    };
    int position = 0;
    for (const TiXmlNode* node = m_root->FirstChild(); node != nullptr;
         node = node->NextSibling()) {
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
        auto image = [name] { return ": image " + Quoted(name) + " has "; };
        float rect[4];
        for (int i = 0; i < 4; ++i) {
            const char* number = ElementFaults::NumberName(i);
            const NumberState state = ReadNumber(*element, number, &rect[i]);
            if (state == NumberState::kNotNumeric || state == NumberState::kOutOfRange) {
                const ElementFaults::Kind kind = ElementFaults::NumberFault(state, i);
                fault(kind, [&] {
                    return image() + ElementFaults::NumberWords(kind) + " (" +
                           Quoted(element->Attribute(number)) + "), taken as 0";
                });
            }
        }
        if (picture != nullptr && !IsWithinDrawingRange(rect)) {
            fault(ElementFaults::kBeyondDrawingRange, [&] {
                return image() + "a rectangle that is not inside its texture and is skipped";
            });
            continue;
        }
        float trim[4];
        const TrimState trimState = ReadTrim(*element, rect, trim);
        if (trimState == TrimState::kOutside) {
            fault(ElementFaults::kTrimOutside, [&] {
                return image() +
                       "a trimmed part that is not inside its rectangle; it is drawn whole";
            });
        } else if (trimState == TrimState::kUnderATexel) {
            fault(ElementFaults::kTrimUnderATexel, [&] {
                return image() + "a trimmed part of less than a texel; it is drawn whole";
            });
        }
        const bool trimmed = trimState == TrimState::kGiven;
        take(CCAtlasImage{name, rect[0], rect[1], rect[2], rect[3], trimmed, trim[0], trim[1],
                          trim[2], trim[3]});
    }
    for (int kind = 0; kind < ElementFaults::kKinds; ++kind) {
        const auto k = static_cast<ElementFaults::Kind>(kind);
        if (faults.More(k) > 0) {
            m_report(faultKey(k) + ":more", m_name + ElementFaults::MoreLine(k, faults.More(k)));
        }
    }
    return true;
}
