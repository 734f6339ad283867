#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "text/language_kind.h"
#include "text/tool/catalog_source.h"

// The data files of one catalog by LanguageKind; a language without a file has none.
struct CatalogSources {
    std::string name;
    std::array<std::optional<CatalogSource>, languageKindCount> languages;
};

// The C++ source of a catalog's compiled tables: one pool of NUL-terminated UTF-8 texts (each distinct
// text once) and, per language, the sorted ids with their offsets and flags, defining the TextCatalog
// "textCatalog" + the catalog's name with its first letter raised.
std::string writeCatalogTables(const CatalogSources& sources);

// The C++ source of compiledTextCatalogs() (text/text_catalog_list.h): every catalog named, in that order.
std::string writeCatalogList(const std::vector<std::string>& names);
