#pragma once

#include <cstdint>

// What a catalog's data file of one language was when the catalog was compiled: absent (the language
// shows English), partial (some of the language's ids are still to be translated) or complete.
enum class TextFileStatus : uint8_t { absent, partial, complete };

// Marks that a data file gives an entry beyond its text, for the catalog checks: a text copied verbatim
// from a given translation, a text meant to equal the English one (a name, a unit, a code), and a text
// that is meant to be empty.
enum TextEntryFlag : uint8_t { textEntryQuoted = 1, textEntrySame = 2, textEntryEmpty = 4 };
