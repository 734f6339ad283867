/*
 * Loads a catalog's folder into one parsed source per language, stopping at the first problem with
 * a message that names the path. Files read before a failure stay in sources, so its content
 * counts only when the result is true.
 */
#include "text/tool/catalog_folder.h"

#include <fstream>
#include <sstream>

bool readCatalogFolder(const std::filesystem::path& folder, CatalogSources& sources, std::string& error)
{
    std::error_code code;
    // A folder that cannot be opened sets code and yields no entries, so the check after the loop
    // reports it.
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder, code)) {
        const std::filesystem::path path = file.path();
        if (path.filename() == catalogAccessorFile)
            continue;
        // The file name gives the language: en.tsv has the stem "en". Other extensions get -1 and
        // are refused, so a stray file cannot go unnoticed.
        const LanguageKind kind = path.extension() == ".tsv" ? languageKindOfCode(path.stem().string()) : -1;
        if (kind < 0) {
            error = path.string() + ": not a data file of a known language code";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        CatalogSource source;
        std::string fault;
        // A failed stream skips the parser and leaves fault empty, which selects the "cannot be
        // read" message.
        if (!in || !parseCatalogSource(content.str(), source, fault)) {
            error = path.string() + ": " + (fault.empty() ? "cannot be read" : fault);
            return false;
        }
        sources.languages[kind] = std::move(source);
    }
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    // English is kind 0, the text that lookups fall back to, so a catalog must have it.
    if (!sources.languages[0]) {
        error = folder.string() + ": the English file en.tsv is missing";
        return false;
    }
    return true;
}
