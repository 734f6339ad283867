#pragma once

#include <QString>

#include <array>

class LanguageContext;
struct TextCatalog;

using TextCatalogFunction = QString (*)(const LanguageContext& context, int id);

// A catalog under its section name: its function and its compiled data, both null while the catalog is
// not built yet.
struct TextSection {
    const char* name;
    TextCatalogFunction catalog;
    const TextCatalog* data;
};

inline constexpr int textSectionCount = 52;

// Every catalog section in the order of the developer export.
const std::array<TextSection, textSectionCount>& textSections();
