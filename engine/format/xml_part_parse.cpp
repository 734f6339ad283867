#include "engine/format/xml_part_parse.h"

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

} // namespace

bool xmlNestingWithin(std::string_view text, int maxDepth)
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
            next = xmlPartSkipPast(text, i + 2, ">");
        } else {
            const size_t end = xmlPartTagEnd(text, i + 1);
            const bool selfClosing = end != std::string_view::npos && text[end - 1] == '/' && end > i + 1;
            if (!selfClosing && ++depth > maxDepth)
                return false;
            next = end == std::string_view::npos ? end : end + 1;
        }
        if (next == std::string_view::npos)
            return true;
        i = next;
    }
    return true;
}

bool parseXmlPart(const uint8_t* data, size_t size, TiXmlDocument& document)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (!xmlNestingWithin(raw, xmlPartMaxDepth))
        return false;
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i) {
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

bool loadXmlPartFile(const std::u16string& path, TiXmlDocument& document)
{
    CByteBlock block;
    if (!block.loadFile(path, 0) || block.size <= 0)
        return false;
    return parseXmlPart(block.data, size_t(block.size), document);
}

} // namespace tolv
