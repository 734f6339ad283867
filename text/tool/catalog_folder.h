#pragma once

#include <filesystem>
#include <string>

#include "text/tool/catalog_writer.h"

// The file of a catalog's folder that describes the function reading it (catalog_accessor.h).
inline constexpr const char* catalogAccessorFile = "accessor.txt";

// Reads every data file of a catalog's folder: one "<language code>.tsv" per language, English among
// them, and passes over its accessor file. False, with the file and the fault in error, on any other file, an
// unreadable or malformed file, or a folder without English.
bool readCatalogFolder(const std::filesystem::path& folder, CatalogSources& sources, std::string& error);
