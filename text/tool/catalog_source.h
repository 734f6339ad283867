#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of a catalog data file: the id, the text (UTF-8, escapes resolved) and its TextEntryFlag bits.
struct CatalogEntry {
    int32_t id = 0;
    std::string text;
    uint8_t flags = 0;
};

// A catalog data file of one language. Its form: the line "#status complete" or "#status partial", then
// one entry a line with ids ascending: the id in decimal, a TAB, the text between double quotes with the
// escapes \n, \t, \" and \\, and optionally a TAB and comma-separated flags (quoted, same, empty).
struct CatalogSource {
    bool complete = false;
    std::vector<CatalogEntry> entries;
};

// Reads a data file. On a fault (bad status line, syntax or escape, duplicate or unsorted id, unknown or
// repeated flag, bad UTF-8, a control character) returns false with "line N: what" in error.
bool parseCatalogSource(std::string_view content, CatalogSource& source, std::string& error);

// Whether a byte string is UTF-8 of scalar values (no overlong forms, no surrogates, nothing past
// U+10FFFF) free of control characters other than the ones allowed.
bool isCleanUtf8(std::string_view text, bool allowLineBreakAndTab);
