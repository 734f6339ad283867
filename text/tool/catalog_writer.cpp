/*
 * Builds the C++ text of a catalog's tables in two passes over the languages. The first gives each
 * distinct text an offset in a shared pool; the second writes each language's arrays and looks the
 * offsets up in the same map, so it must run after the first. One row per language is collected in
 * blocks and closes the output, after the arrays it points to.
 */
#include "text/tool/catalog_writer.h"

#include <cctype>
#include <map>

namespace {

// A C++ string literal of UTF-8 bytes; every byte outside printable ASCII as a three-digit octal escape,
// which never runs into the character after it.
std::string writerLiteral(const std::string& bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The question mark is escaped as well, so that no trigraph can form. A two-byte character
        // such as 0xC3 0xA9 becomes \303\251.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            out += '\\';
            out += static_cast<char>('0' + ((byte >> 6) & 7));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        }
    }
    // The compiler joins the pool's literals into one array, so each text carries its own NUL; the
    // final one of the whole literal would end only the last text.
    return out + "\\000\"";
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF.
std::string writerSymbol(const std::string& name)
{
    std::string symbol = name;
    if (!symbol.empty())
        symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    return symbol;
}

} // namespace

std::string writeCatalogTables(const CatalogSources& sources)
{
    const std::string symbol = writerSymbol(sources.name);
    std::map<std::string, uint32_t> offsets;
    std::string pool;
    uint32_t poolSize = 0;
    for (const std::optional<CatalogSource>& language : sources.languages) {
        if (!language)
            continue;
        for (const CatalogEntry& entry : language->entries) {
            // emplace leaves a known text at its first offset. For "OK", "Yes", "OK" the offsets
            // are 0, 3 and 0, and poolSize ends at 7.
            if (offsets.emplace(entry.text, poolSize).second) {
                pool += "    " + writerLiteral(entry.text) + "\n";
                // Counts the bytes before escaping plus the NUL, which is what the compiled
                // literal occupies.
                poolSize += static_cast<uint32_t>(entry.text.size() + 1);
            }
        }
    }

    std::string out = "// Generated from text/data/" + sources.name + " by redud_text_compiler: edit the data files.\n";
    out += "#include \"text/text_catalog.h\"\n\nnamespace {\n\n";
    out += "const char textPool" + symbol + "[] =\n" + (pool.empty() ? "    \"\"\n" : pool) + "    ;\n";
    std::string blocks;
    for (int kind = 0; kind < languageKindCount; ++kind) {
        const std::optional<CatalogSource>& language = sources.languages[kind];
        // A missing language still gets a row, since rows are found by their position in
        // LanguageKind order.
        if (!language) {
            blocks += "    {nullptr, nullptr, nullptr, 0, TextFileStatus::absent},\n";
            continue;
        }
        const std::string status = language->complete ? "TextFileStatus::complete" : "TextFileStatus::partial";
        // C++ has no arrays of length zero, so a file with a status line alone gets null pointers
        // but keeps its status.
        if (language->entries.empty()) {
            blocks += "    {nullptr, nullptr, nullptr, 0, " + status + "},\n";
            continue;
        }
        const std::string suffix = symbol + "_" + std::string(languageCodes[kind]);
        std::string ids, offs, flags;
        for (const CatalogEntry& entry : language->entries) {
            ids += std::to_string(entry.id) + ", ";
            offs += std::to_string(offsets.at(entry.text)) + ", ";
            flags += std::to_string(entry.flags) + ", ";
        }
        out += "\nconst int32_t textIds" + suffix + "[] = {" + ids + "};\n";
        out += "const uint32_t textOffsets" + suffix + "[] = {" + offs + "};\n";
        out += "const uint8_t textFlags" + suffix + "[] = {" + flags + "};\n";
        blocks += "    {textIds" + suffix + ", textOffsets" + suffix + ", textFlags" + suffix + ", "
            + std::to_string(language->entries.size()) + ", " + status + "},\n";
    }
    out += "\n} // namespace\n\n";
    // A const object at namespace scope is local to its source file unless declared extern, and
    // other files have to link to this one.
    out += "extern const TextCatalog textCatalog" + symbol + " = {\"" + sources.name + "\", textPool" + symbol
        + ", {{\n" + blocks + "}}};\n";
    return out;
}
