#include "engine/format/xml_part_parse.h"

#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/codec/xml_parser_text.h"
#include "engine/files/byte_block.h"

namespace tolv {

namespace {

// The index just past the terminator found from position from, or npos when the text ends first.
size_t xmlPartSkipPast(std::string_view text, size_t from, std::string_view terminator)
{
    const size_t at = text.find(terminator, from);
    return at == std::string_view::npos ? at : at + terminator.size();
}

// The index of the '>' ending the tag opened at from, quoted values stepped over; npos when none.
size_t xmlPartTagEnd(std::string_view text, size_t from)
{
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The element name of the tag opened at from ('<' at from - 1).
std::string_view xmlPartTagName(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && text[end] != '>' && text[end] != '/' && text[end] != ' ' && text[end] != '\t'
           && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.substr(from, end - from);
}

// A tag the walk meets: an element opened (self-closing or not) or closed at '<', with its depth
// of open elements around it.
struct TXmlPartTag {
    size_t at = 0;
    bool closing = false;
    bool selfClosing = false;
    int depth = 0;
};

enum class TXmlPartWalk : uint8_t { ended, stopped, unterminated };

// Walks the element tags of text in order, comments, CDATA sections, declarations and quoted
// attribute values stepped over as the parser steps over them; anything else that opens a tag
// without closing it counts as one level. visit returns false to stop the walk there.
template <class Visit>
TXmlPartWalk xmlPartWalkTags(std::string_view text, Visit&& visit)
{
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        size_t next = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            next = xmlPartSkipPast(text, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = xmlPartSkipPast(text, i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            next = xmlPartSkipPast(text, i + 2, "?>");
        } else if (rest.starts_with("<!")) {
            next = xmlPartSkipPast(text, i + 2, ">");
        } else if (rest.starts_with("</")) {
            if (depth > 0)
                --depth;
            if (!visit(TXmlPartTag{i, true, false, depth}))
                return TXmlPartWalk::stopped;
            next = xmlPartSkipPast(text, i + 2, ">");
        } else {
            const size_t end = xmlPartTagEnd(text, i + 1);
            const bool selfClosing = end != std::string_view::npos && text[end - 1] == '/' && end > i + 1;
            if (!visit(TXmlPartTag{i, false, selfClosing, depth}))
                return TXmlPartWalk::stopped;
            if (!selfClosing)
                ++depth;
            next = end == std::string_view::npos ? end : end + 1;
        }
        if (next == std::string_view::npos)
            return TXmlPartWalk::unterminated;
        i = next;
    }
    return TXmlPartWalk::ended;
}

} // namespace

bool xmlChildrenPastLimit(std::string_view text, const TXmlChildLimit& limit, size_t& from, size_t& to)
{
    if (limit.count <= 0)
        return false;
    // The root's children stand at depth 1, the parent's at depth 2.
    constexpr int parentDepth = 1;
    int32_t children = 0;
    bool inParent = false;
    size_t cut = std::string_view::npos;
    bool found = false;
    xmlPartWalkTags(text, [&](const TXmlPartTag& tag) {
        if (tag.closing) {
            if (!inParent || tag.depth != parentDepth)
                return true;
            found = cut != std::string_view::npos;
            from = cut;
            to = tag.at;
            return false;
        }
        const std::string_view name = xmlPartTagName(text, tag.at + 1);
        if (tag.depth == parentDepth && !tag.selfClosing && name == limit.parent)
            inParent = true;
        else if (inParent && tag.depth == parentDepth + 1 && name == limit.child && ++children > limit.count
                 && cut == std::string_view::npos)
            cut = tag.at;
        return true;
    });
    return found;
}

bool xmlNestingWithin(std::string_view text, int maxDepth)
{
    return xmlPartWalkTags(text,
                           [maxDepth](const TXmlPartTag& tag) {
                               return tag.closing || tag.selfClosing || tag.depth + 1 <= maxDepth;
                           })
        != TXmlPartWalk::stopped;
}

bool parseXmlPart(const uint8_t* data, size_t size, TiXmlDocument& document, const TXmlChildLimit& limit)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (!xmlNestingWithin(raw, xmlPartMaxDepth))
        return false;
    size_t cutFrom = size;
    size_t cutTo = size;
    if (!xmlChildrenPastLimit(raw, limit, cutFrom, cutTo))
        cutFrom = cutTo = size;
    std::string text;
    text.reserve(size - (cutTo - cutFrom));
    for (size_t i = 0; i < size; ++i) {
        if (i >= cutFrom && i < cutTo)
            i = cutTo;
        if (i == size)
            break;
        if (raw[i] != '\r') {
            text.push_back(raw[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < size && raw[i + 1] == '\n')
            ++i;
    }
    const std::vector<char> padded = xmlParserText(text);
    document.Clear();
    document.Parse(padded.data());
    return !document.Error();
}

bool loadXmlPartFile(const std::u16string& path, TiXmlDocument& document, const TXmlChildLimit& limit)
{
    CByteBlock block;
    if (!block.loadFile(path, 0) || block.size <= 0)
        return false;
    return parseXmlPart(block.data, size_t(block.size), document, limit);
}

} // namespace tolv
