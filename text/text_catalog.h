#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "text/language_kind.h"
#include "text/text_entry_flags.h"

class LanguageContext;

// One language of a catalog: its ids in ascending order, each with the offset of its text in the
// catalog's pool and its flags.
struct TextCatalogBlock {
    const int32_t* ids;
    const uint32_t* offsets;
    const uint8_t* flags;
    uint32_t count;
    TextFileStatus status;
};

// A catalog as the build step generates it from the data files: its name, one pool of NUL-terminated
// UTF-8 texts, and a block per LanguageKind.
struct TextCatalog {
    const char* name;
    const char* pool;
    std::array<TextCatalogBlock, languageKindCount> blocks;
};

// The index of an id in a block, -1 when the block does not hold it (binary search).
int32_t textBlockIndex(const TextCatalogBlock& block, int32_t id);

// The UTF-8 text of an id in a language, or null when that language does not hold the id.
const char* catalogText(const TextCatalog& catalog, LanguageKind kind, int32_t id);

// Every chosen text goes through Qt's translation lookup under the context "QObject", with no
// disambiguation and no plural form; without a translator holding the text, that is the text itself.
QString translateCatalogText(const char* utf8);

// The order in which a catalog asks the sixteen language predicates, and where English comes: first and
// replaced by the active language (the common form), or last and only when no language gave a text of
// its own (the engine's texts).
struct TextLookupForm {
    std::array<LanguageKind, languageKindCount - 1> order;
    bool englishWhenEmpty;
};

inline constexpr TextLookupForm catalogLookupForm = {{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 8, 16}, false};
inline constexpr TextLookupForm engineTextLookupForm = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, true};

// The text of an id in the context's language: the active language's own text where it holds the id,
// else the English text, else the empty (null) text. Reads the context anew on every call.
QString lookupCatalogText(const TextCatalog& catalog, const LanguageContext& context, int32_t id,
                          const TextLookupForm& form = catalogLookupForm);
