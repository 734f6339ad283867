/*
 * Parses the text of one language's data file into a CatalogSource and stops at the first fault.
 * parseCatalogSource cuts the content into lines, checks the bytes of each with isCleanUtf8, then
 * moves one shared position through sourceReadId and sourceReadText and hands what is left to
 * sourceReadFlags. The text and flag readers describe a fault in "what", and sourceFail adds the
 * line number. After a failure the source still holds the entries read before the bad line, so it
 * counts only when the result is true.
 */
#include "text/tool/catalog_source.h"

#include "text/text_entry_flags.h"

namespace {

// The result is false whatever the input, so a caller can report and leave in one return
// statement.
bool sourceFail(std::string& error, size_t line, const std::string& what)
{
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// Reads the id at the start of a line: plain decimal without sign or leading zeros, below 2^31.
bool sourceReadId(std::string_view line, size_t& pos, int32_t& id)
{
    const size_t start = pos;
    int64_t value = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
        value = value * 10 + (line[pos] - '0');
        // Tested after each digit, so value stays below 10 * 2^31 and cannot overflow 64 bits:
        // "2147483647" passes and "2147483648" fails on its last digit.
        if (value > INT32_MAX)
            return false;
        ++pos;
    }
    const size_t digits = pos - start;
    // "0" is an id, while "07" and a line without a leading digit are not, so each id has one
    // spelling.
    if (digits == 0 || (digits > 1 && line[start] == '0'))
        return false;
    id = static_cast<int32_t>(value);
    return true;
}

// Reads the quoted text starting at line[pos] == '"' and resolves its escapes.
bool sourceReadText(std::string_view line, size_t& pos, std::string& text, std::string& what)
{
    if (pos >= line.size() || line[pos] != '"') {
        what = "the text must stand between double quotes";
        return false;
    }
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            // Leaves pos just past the closing quote, where the caller looks for the tab before
            // the flags.
            ++pos;
            return true;
        }
        // The line check lets tabs through because they separate fields, so a raw one inside a
        // text has to be caught here.
        if (c == '\t') {
            what = "a tab in a text must be written \\t";
            return false;
        }
        // Bytes of a multi-byte character are copied one at a time; they are all 0x80 or above and
        // cannot be taken for a quote, tab or backslash.
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (++pos == line.size())
            break;
        switch (line[pos]) {
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case '"':
            text += '"';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            what = std::string("unknown escape \\") + line[pos];
            return false;
        }
    }
    what = "the text has no closing double quote";
    return false;
}

// Splits the list at commas and sets one bit per name. An empty name, as after the comma in
// "same,", matches nothing and is reported as an unknown flag.
bool sourceReadFlags(std::string_view list, uint8_t& flags, std::string& what)
{
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        uint8_t flag = 0;
        if (name == "quoted")
            flag = textEntryQuoted;
        else if (name == "same")
            flag = textEntrySame;
        else if (name == "empty")
            flag = textEntryEmpty;
        if (flag == 0) {
            what = "unknown flag \"" + std::string(name) + "\"";
            return false;
        }
        if (flags & flag) {
            what = "flag \"" + std::string(name) + "\" given twice";
            return false;
        }
        flags |= flag;
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

} // namespace

// Decodes each character to its code point first and then judges the number, so one set of range
// checks serves every length. An empty text passes.
bool isCleanUtf8(std::string_view text, bool allowLineBreakAndTab)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t code = 0;
        size_t length = 0;
        // The high bits of the lead byte give the length and the rest start the code: 0xC3 0xA9
        // begins with 3 and becomes (3 << 6) | 0x29 = 0xE9.
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            // A continuation byte in lead position, or a byte from 0xF8 up, ends here.
            return false;
        }
        // Has to come before the loop, which reads length - 1 bytes past the lead.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Lowest code that needs each length, indexed by length. 0xC0 0x80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr uint32_t shortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (control && !(allowLineBreakAndTab && (code == '\n' || code == '\t')))
            return false;
        i += length;
    }
    return true;
}

bool parseCatalogSource(std::string_view content, CatalogSource& source, std::string& error)
{
    source = CatalogSource();
    size_t lineNumber = 0;
    size_t start = 0;
    bool haveStatus = false;
    while (start < content.size()) {
        ++lineNumber;
        const size_t end = content.find('\n', start);
        const std::string_view line = content.substr(start, end == std::string_view::npos ? content.npos : end - start);
        // The last line may end with or without a line break. A blank line elsewhere is not
        // skipped: it fails for want of a status or an id.
        start = end == std::string_view::npos ? content.size() : end + 1;

        // Tabs separate the fields (a tab inside a text must be escaped); no other control character.
        if (!isCleanUtf8(line, true))
            return sourceFail(error, lineNumber, "bad UTF-8 or a control character");
        if (!haveStatus) {
            if (line == "#status complete")
                source.complete = true;
            else if (line != "#status partial")
                return sourceFail(error, lineNumber,
                                  "the file must begin with \"#status complete\" or \"#status partial\"");
            haveStatus = true;
            continue;
        }

        CatalogEntry entry;
        size_t pos = 0;
        if (!sourceReadId(line, pos, entry.id))
            return sourceFail(error, lineNumber, "an entry must begin with its id in decimal");
        if (pos >= line.size() || line[pos] != '\t')
            return sourceFail(error, lineNumber, "a tab must follow the id");
        ++pos;
        std::string what;
        if (!sourceReadText(line, pos, entry.text, what))
            return sourceFail(error, lineNumber, what);
        if (pos < line.size()) {
            // A tab with nothing after it is a fault too; an entry without flags ends at its
            // closing quote.
            if (line[pos] != '\t' || pos + 1 == line.size())
                return sourceFail(error, lineNumber, "only a tab and flags may follow the text");
            if (!sourceReadFlags(line.substr(pos + 1), entry.flags, what))
                return sourceFail(error, lineNumber, what);
        }
        if ((entry.flags & textEntryEmpty) && !entry.text.empty())
            return sourceFail(error, lineNumber, "a text flagged empty must be empty");
        // Comparing with the previous entry alone is enough, since the entries before it already
        // ascend.
        if (!source.entries.empty() && entry.id <= source.entries.back().id)
            return sourceFail(error, lineNumber, "ids must ascend without repeats");
        source.entries.push_back(std::move(entry));
    }
    if (!haveStatus)
        return sourceFail(error, 1, "the file must begin with \"#status complete\" or \"#status partial\"");
    return true;
}
