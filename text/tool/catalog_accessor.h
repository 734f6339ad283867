#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a catalog's folder says of the function that reads it (the file "accessor.txt" beside its data
// files): an optional first line "function <name>" when the function is not named after the folder, then
// the comment that describes the catalog to its callers.
struct CatalogAccessor {
    std::string function;
    std::string about;
};

// Reads an accessor file for the catalog named name. False, with "line N: what" in error, for a function
// name that is not a C++ identifier or a file without a comment.
bool parseCatalogAccessor(std::string_view content, const std::string& name, CatalogAccessor& accessor,
                          std::string& error);

// The header of a catalog's function (included as "text/<stem>.h"): QString function(const
// LanguageContext&, int), with the comment above it.
std::string writeCatalogAccessorHeader(const CatalogAccessor& accessor);

// Its definition: the shared lookup over the catalog's compiled tables, "textCatalog" + the catalog's name
// with its first letter raised.
std::string writeCatalogAccessorSource(const CatalogAccessor& accessor, const std::string& catalog,
                                       const std::string& headerStem);
