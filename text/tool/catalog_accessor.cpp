/*
 * Reads the short description file of a catalog and writes from it the C++ header and source of
 * the function that looks its texts up. parseCatalogAccessor fills a CatalogAccessor, which both
 * writers then take; they check nothing themselves, so parsing has to succeed first. The generated
 * definition only forwards to lookupCatalogText.
 */
#include "text/tool/catalog_accessor.h"

#include <cctype>
#include <vector>

namespace {

// Accepts ASCII-style names such as Str3D and refuses 3D, which starts with a digit. The casts
// matter because the character functions are undefined for negative char values.
bool isIdentifier(const std::string& word)
{
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])))
        return false;
    for (const char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Splits at newlines and drops a carriage return before them, so files with either line ending
// give the same lines. Blank lines inside are kept, those at the end removed: "a\r\n\r\nb\n\n"
// gives "a", "" and "b".
std::vector<std::string> accessorLines(std::string_view content)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string line(content.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // After a last line without a newline, start becomes size + 1, which still ends the loop.
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace

bool parseCatalogAccessor(std::string_view content, const std::string& name, CatalogAccessor& accessor,
                          std::string& error)
{
    const std::string functionWord = "function ";
    std::vector<std::string> lines = accessorLines(content);
    // The catalog's own name is the default and is replaced only when the first line begins with
    // the function word.
    accessor.function = name;
    size_t first = 0;
    if (!lines.empty() && lines[0].rfind(functionWord, 0) == 0) {
        accessor.function = lines[0].substr(functionWord.size());
        first = 1;
    }
    // The default name passes through this check too, so a folder name that is no identifier needs
    // a function line.
    if (!isIdentifier(accessor.function)) {
        error = "line 1: \"" + accessor.function + "\" is not a function name";
        return false;
    }
    accessor.about.clear();
    for (size_t i = first; i < lines.size(); ++i)
        accessor.about += lines[i] + "\n";
    // Lines of nothing but spaces do not count as a comment. The reported line is 2 after a
    // function line, else 1.
    if (accessor.about.find_first_not_of(" \n") == std::string::npos) {
        error = "line " + std::to_string(first + 1) + ": the comment on the catalog is missing";
        return false;
    }
    return true;
}

std::string writeCatalogAccessorHeader(const CatalogAccessor& accessor)
{
    std::string out = "#pragma once\n\n#include <QString>\n\nclass LanguageContext;\n\n";
    // An empty line becomes a bare comment mark, which keeps paragraphs together without a
    // trailing blank.
    for (const std::string& line : accessorLines(accessor.about))
        out += line.empty() ? "//\n" : "// " + line + "\n";
    return out + "QString " + accessor.function + "(const LanguageContext& context, int id);\n";
}

std::string writeCatalogAccessorSource(const CatalogAccessor& accessor, const std::string& catalog,
                                       const std::string& headerStem)
{
    // Only the first letter changes: strMain becomes StrMain, to match the symbol declared in
    // text_catalog_data.h.
    std::string symbol = catalog;
    if (!symbol.empty())
        symbol[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
    return "#include \"text/" + headerStem + ".h\"\n\n#include \"text/text_catalog_data.h\"\n\nQString "
        + accessor.function + "(const LanguageContext& context, int id)\n{\n    return lookupCatalogText(textCatalog"
        + symbol + ", context, id);\n}\n";
}
